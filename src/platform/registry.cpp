#include "platform/registry.h"

#include <QFile>
#include <QSettings>
#include <QtEndian>

#include "platform/host_path.h"

namespace qalt::platform {

RegistryKey::RegistryKey(std::u16string_view key)
    : settings_(std::make_unique<QSettings>(
          QFile::decodeName((CurrentUserFolders().settings + "/Halvur/Qalt.conf").c_str()),
          QSettings::IniFormat)) {
  settings_->beginGroup(QStringView(key).toString().replace(u'\\', u'/'));
}

RegistryKey::~RegistryKey() { settings_->sync(); }

std::optional<uint32_t> RegistryKey::ReadNumber(std::u16string_view name) const {
  bool ok = false;
  const uint32_t number = settings_->value(name).toUInt(&ok);
  return ok ? std::optional(number) : std::nullopt;
}

std::optional<std::u16string> RegistryKey::ReadText(std::u16string_view name) const {
  const QVariant value = settings_->value(name);
  if (value.typeId() == QMetaType::QString) return value.toString().toStdU16String();
  if (value.typeId() != QMetaType::QByteArray) return std::nullopt;
  const QByteArray bytes = value.toByteArray();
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

void RegistryKey::WriteNumber(std::u16string_view name, uint32_t number) {
  settings_->setValue(name, number);
}

void RegistryKey::WriteText(std::u16string_view name, std::u16string_view text) {
  // The file is UTF-8, so units that are not really text are kept as bytes.
  if (QStringView(text).isValidUtf16() && text.find(u'\0') == text.npos) {
    settings_->setValue(name, QStringView(text).toString());
    return;
  }
  std::vector<uint8_t> bytes(text.size() * sizeof(char16_t));
  qToLittleEndian<quint16>(text.data(), std::ssize(text), bytes.data());
  WriteBinary(name, bytes);
}

void RegistryKey::WriteBinary(std::u16string_view name, std::span<const uint8_t> bytes) {
  settings_->setValue(name, QByteArrayView(bytes.data(), std::ssize(bytes)).toByteArray());
}

}  // namespace qalt::platform
