#include "platform/recent_documents.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>
#include <QXmlStreamReader>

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
        <mime:mime-type type="application/octet-stream"/>
        <bookmark:applications>
          <bookmark:application name="Qalt" exec="&apos;qalt %f&apos;" modified="%2" count="1"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
)";

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

// Whether the list is sound and lacks the address. A second entry for one would spoil it.
bool MayAdd(const QString& list, const QUrl& address) {
  QXmlStreamReader reader(list);
  while (!reader.atEnd()) {
    if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"bookmark" &&
        QUrl(reader.attributes().value(QLatin1String("href")).toString()).toLocalFile() ==
            address.toLocalFile()) {
      return false;
    }
  }
  return !reader.hasError();
}

}  // namespace

void AddToRecentDocuments(std::u16string_view path) {
  const std::string host_folder = CurrentUserFolders().data;
  if (host_folder.empty() || !MakeUserFolder(host_folder)) return;
  const QString folder = QFile::decodeName(host_folder.c_str());
  QFile old(folder + QStringLiteral("/recently-used.xbel"));
  if (old.exists() && !old.open(QIODevice::ReadOnly)) return;
  QString list = old.isOpen() ? QString::fromUtf8(old.readAll()) : Text(kEmptyList);

  const QUrl address = QUrl::fromLocalFile(QFile::decodeName(HostPath(path).c_str()));
  const qsizetype end = list.lastIndexOf(u"</xbel>");
  if (end < 0 || !MayAdd(list, address)) return;
  list.insert(end, Text(kBookmark).arg(address.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                       QDateTime::currentDateTimeUtc().toString(Qt::ISODate)));

  QSaveFile file(old.fileName());
  if (!file.open(QIODevice::WriteOnly)) return;
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  file.write(list.toUtf8());
  file.commit();
}

}  // namespace qalt::platform
