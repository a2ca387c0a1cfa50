/*
 * Keeps named values in groups of one INI file, through QSettings. Each RegistryKey opens the file
 * at its own group, and the names given to its methods are relative to that group. The writing
 * methods all end in Write, which marks the object as changed; the destructor then sees to the
 * file's mode before it syncs. Reading gives nothing for a value that is absent or of an
 * unsuitable type.
 */
#include "platform/registry.h"

#include <QFile>
#include <QSettings>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host_path.h"

namespace qalt::platform {
namespace {

// The file holds the recent paths and the global tasks, and it keeps the mode that it is made with.
void MakePrivateFile(const std::string& file_name) {
  if (!MakeUserFolder(file_name.substr(0, file_name.rfind('/')))) return;
  // O_EXCL makes this fail for a file that exists, which leaves its content and mode as they are.
  const int file =
      open(file_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (file >= 0) close(file);
}

}  // namespace

// settings_ is built from file_name_, so the class must declare file_name_ first.
RegistryKey::RegistryKey(std::u16string_view key)
    : file_name_(CurrentUserFolders().settings + "/Halvur/Qalt.conf"),
      settings_(std::make_unique<QSettings>(QFile::decodeName(file_name_.c_str()),
                                            QSettings::IniFormat)) {
  // QSettings nests groups at '/', so the key A\B becomes group B within A.
  settings_->beginGroup(QStringView(key).toString().replace(u'\\', u'/'));
}

RegistryKey::~RegistryKey() {
  // Has to precede sync, which would otherwise create the file itself with a mode not chosen here.
  // An object that only read makes no file.
  if (written_) MakePrivateFile(file_name_);
  settings_->sync();
}

std::optional<uint32_t> RegistryKey::ReadNumber(std::u16string_view name) const {
  bool ok = false;
  // Numbers come back from the file as text, and toUInt converts them. An absent value, "abc" or
  // "-1" clears ok, while a stored 0 is returned as a number.
  const uint32_t number = settings_->value(name).toUInt(&ok);
  return ok ? std::optional(number) : std::nullopt;
}

std::optional<std::u16string> RegistryKey::ReadText(std::u16string_view name) const {
  const QVariant value = settings_->value(name);
  if (value.typeId() == QMetaType::QString) return value.toString().toStdU16String();
  if (value.typeId() != QMetaType::QByteArray) return std::nullopt;
  const QByteArray bytes = value.toByteArray();
  // An odd last byte is dropped: 5 bytes give 2 units.
  std::u16string text(bytes.size() / sizeof(char16_t), u'\0');
  if (!text.empty()) qFromLittleEndian<quint16>(bytes.data(), std::ssize(text), text.data());
  return text;
}

std::optional<std::vector<uint8_t>> RegistryKey::ReadBinary(std::u16string_view name) const {
  const QVariant value = settings_->value(name);
  if (value.typeId() != QMetaType::QByteArray) return std::nullopt;
  const QByteArray bytes = value.toByteArray();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void RegistryKey::Write(std::u16string_view name, const QVariant& value) {
  settings_->setValue(name, value);
  written_ = true;
}

void RegistryKey::WriteNumber(std::u16string_view name, uint32_t number) { Write(name, number); }

void RegistryKey::WriteText(std::u16string_view name, std::u16string_view text) {
  // The file is UTF-8, so units that are not really text are kept as bytes.
  if (QStringView(text).isValidUtf16() && text.find(u'\0') == text.npos) {
    Write(name, QStringView(text).toString());
    return;
  }
  // Two bytes a unit, low byte first: 'A' followed by a lone U+D800 becomes 41 00 00 D8. ReadText
  // recognises this form by its type, a byte array instead of a string.
  std::vector<uint8_t> bytes(text.size() * sizeof(char16_t));
  qToLittleEndian<quint16>(text.data(), std::ssize(text), bytes.data());
  WriteBinary(name, bytes);
}

void RegistryKey::WriteBinary(std::u16string_view name, std::span<const uint8_t> bytes) {
  // toByteArray copies, so the caller's bytes need not outlive the call.
  Write(name, QByteArrayView(bytes.data(), std::ssize(bytes)).toByteArray());
}

}  // namespace qalt::platform
