#include "platform/recent_documents.h"

#include <QDateTime>
#include <QFile>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <QXmlStreamReader>
#include <optional>

#include "platform/host_path.h"

namespace qalt::platform {
namespace {

// The list is a desktop bookmark file, which all programs share.
constexpr std::string_view kEmptyList = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info">
</xbel>
)";
constexpr std::string_view kBookmark =
    R"(  <bookmark href="%1" added="%2" modified="%2" visited="%2">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="%3"/>
        <bookmark:applications>
          <bookmark:application name="Qalt" exec="&apos;qalt %f&apos;" modified="%2" count="1"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
)";
constexpr std::string_view kOwnType = "application/x-qalt";
constexpr std::string_view kOwnExtension = "qx";
constexpr std::string_view kFileScheme = "file://";
// What an address may hold as itself beside letters and digits, as the desktop writes them.
constexpr char kPlainSigns[] = "/!$&'()*+,;=:@";

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

// Made from the host's bytes, so that a name that is not UTF-8 still names its file.
QByteArray AddressOf(const std::string& host_path) {
  return Text(kFileScheme).toUtf8() +
         QByteArray::fromStdString(host_path).toPercentEncoding(kPlainSigns);
}

std::optional<std::string> HostPathOf(QStringView address) {
  if (!address.startsWith(Text(kFileScheme))) return std::nullopt;
  return QByteArray::fromPercentEncoding(address.mid(kFileScheme.size()).toUtf8()).toStdString();
}

// By the name alone, as the desktop chooses the program that opens it.
QString TypeOf(const std::string& host_path) {
  const QString name = QFile::decodeName(host_path.c_str());
  const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
  // The program's own type is known only where it is installed.
  if (type.isDefault() &&
      name.endsWith(QLatin1Char('.') + Text(kOwnExtension), Qt::CaseInsensitive)) {
    return Text(kOwnType);
  }
  return type.name();
}

// Where a file's bookmark and its entry for this program lie in the list, as offsets of their
// start tags.
struct Found {
  qsizetype bookmark_start = -1;
  qsizetype bookmark_end = -1;
  qsizetype application_start = -1;
  qsizetype application_end = -1;
};

// Nothing when the list is damaged.
std::optional<Found> FindBookmark(const QString& list, const std::string& host_path) {
  Found found;
  QXmlStreamReader reader(list);
  bool inside = false;
  for (qsizetype start = 0; !reader.atEnd(); start = reader.characterOffset()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::EndElement && reader.name() == u"bookmark") inside = false;
    if (token != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes attributes = reader.attributes();
    if (reader.name() == u"bookmark" && found.bookmark_start < 0 &&
        HostPathOf(attributes.value(QLatin1String("href"))) == host_path) {
      inside = true;
      found.bookmark_start = start;
      found.bookmark_end = reader.characterOffset();
    } else if (inside && reader.name() == u"application" &&
               attributes.value(QLatin1String("name")) == u"Qalt") {
      found.application_start = start;
      found.application_end = reader.characterOffset();
    }
  }
  if (reader.hasError()) return std::nullopt;
  return found;
}

// Sets the attribute in the start tag that lies in the list between the two offsets. Returns the
// tag's new end.
qsizetype SetAttribute(QString& list, qsizetype start, qsizetype end, const QString& name,
                       const QString& value) {
  const QRegularExpression attribute(QStringLiteral("\\s") + name +
                                     QStringLiteral("\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
  QString tag = list.mid(start, end - start);
  const QString written = QStringLiteral(" %1=\"%2\"").arg(name, value);
  if (const QRegularExpressionMatch match = attribute.match(tag); match.hasMatch()) {
    tag.replace(match.capturedStart(), match.capturedLength(), written);
  } else {
    tag.insert(tag.lastIndexOf(QLatin1String(tag.endsWith(u"/>") ? "/>" : ">")), written);
  }
  list.replace(start, end - start, tag);
  return start + tag.size();
}

// The file was used again now. The program's own entry counts the uses.
void TouchBookmark(QString& list, const Found& found, const QString& now) {
  // The later tag first, so that the offsets of the earlier one stay true.
  if (found.application_start >= 0) {
    static const QRegularExpression count(QStringLiteral("\\scount\\s*=\\s*[\"'](\\d+)[\"']"));
    const qsizetype start = found.application_start;
    const qlonglong used =
        count.match(list.mid(start, found.application_end - start)).captured(1).toLongLong();
    const qsizetype end = SetAttribute(list, start, found.application_end, QStringLiteral("count"),
                                       QString::number(used + 1));
    SetAttribute(list, start, end, QStringLiteral("modified"), now);
  }
  SetAttribute(list, found.bookmark_start, found.bookmark_end, QStringLiteral("visited"), now);
}

}  // namespace

void AddToRecentDocuments(std::u16string_view path) {
  const std::string host_folder = CurrentUserFolders().data;
  if (host_folder.empty() || !MakeUserFolder(host_folder)) return;
  QFile old(QFile::decodeName(host_folder.c_str()) + QStringLiteral("/recently-used.xbel"));
  if (old.exists() && !old.open(QIODevice::ReadOnly)) return;
  QString list = old.isOpen() ? QString::fromUtf8(old.readAll()) : Text(kEmptyList);

  const std::string host_path = HostPath(path);
  const qsizetype end = list.lastIndexOf(u"</xbel>");
  const std::optional<Found> found = FindBookmark(list, host_path);
  if (end < 0 || !found) return;
  const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
  if (found->bookmark_start >= 0) {
    TouchBookmark(list, *found, now);
  } else {
    list.insert(end, Text(kBookmark).arg(QString::fromLatin1(AddressOf(host_path)).toHtmlEscaped(),
                                         now, TypeOf(host_path)));
  }

  QSaveFile file(old.fileName());
  if (!file.open(QIODevice::WriteOnly)) return;
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  file.write(list.toUtf8());
  file.commit();
}

}  // namespace qalt::platform
