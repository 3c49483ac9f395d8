/*
 * Keeps per-user values in one INI file through QSettings, laid out as nested groups that follow a
 * registry-style key path such as "Software\App\Section". Each call opens its own QSettings on the
 * file, enters the path's groups (reusing an existing group or key whose name differs only in
 * case), and reads or writes one value. Get and Set put the section under
 * "Software\<application>\"; GetUserValue and SetUserValue take the whole path. A failed write
 * only reaches the debug log, and only when a context is installed.
 */
#include "platform/qt/QSettingsUserStore.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/Format.h"
#include "platform/qt/QtText.h"

namespace zantrel {

namespace {

// "Software\Maker\App" as its groups; empty parts ("\\", a leading "\") are dropped.
QStringList Segments(const std::string& keyPath) {
  // Splits on backslashes and slashes alike and trims each part, e.g. "Software\\Maker/App " gives
  // "Software", "Maker", "App".
  QStringList parts;
  for (const QString& part :
       ToQString(keyPath).split(QRegularExpression("[\\\\/]"), Qt::SkipEmptyParts))
    parts << part.trimmed();
  parts.removeAll(QString());
  return parts;
}

// The first existing name equal to name ignoring case wins, else name as given; e.g. existing
// "Software" and wanted "SOFTWARE" gives "Software", so a write lands in the group already in the
// file instead of a second one that differs only in case.
QString Matching(const QStringList& existing, const QString& name) {
  for (const QString& e : existing)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
  return name;
}

// Enters the groups of the path, taking each group's existing spelling.
void EnterPath(QSettings& settings, const QStringList& segments) {
  // beginGroup nests, so each segment is matched against the child groups of the group entered
  // before it; the groups stay entered for the caller's next read or write.
  for (const QString& s : segments) settings.beginGroup(Matching(settings.childGroups(), s));
}

// A key's unnamed (default) value, as Qt names it in the registry.
QString ValueName(const std::string& name) {
  // An empty value name stands for the key's unnamed value and is kept under the key "Default".
  return name.empty() ? QStringLiteral("Default") : ToQString(name);
}

// Gives nullopt when the key is absent; a present value of any kind comes back as its text form.
std::optional<std::string> Read(QSettings& settings, const QStringList& segments,
                                const std::string& name) {
  EnterPath(settings, segments);
  const QString key = Matching(settings.childKeys(), ValueName(name));
  const QVariant value = settings.value(key);
  if (!value.isValid()) return std::nullopt;
  return FromQString(value.toString());
}

void Store(QSettings& settings, const QStringList& segments, const std::string& name,
           const std::string& value) {
  EnterPath(settings, segments);
  settings.setValue(Matching(settings.childKeys(), ValueName(name)), ToQString(value));
  while (!settings.group().isEmpty()) settings.endGroup();
  // sync writes the file at once and sets status(), which both setters check straight after Store
  // returns.
  settings.sync();
}

// Without an installed context nothing is logged, so the store also works before a context exists.
void Log(const std::string& text, int level) {
  if (HasContext()) DebugLog(text, level);
}

}  // namespace

// A non-empty ZANTREL_USER_STORE wins; otherwise "<config>/zantrel/registry.ini", with "~/.config"
// used when Qt reports no generic config folder.
std::filesystem::path QSettingsUserStore::DefaultFile() {
  const char* file = std::getenv("ZANTREL_USER_STORE");
  if (file && *file) return file;
  QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (config.isEmpty()) config = QDir::homePath() + "/.config";
  return std::filesystem::path(PathFromQString(config)) / "zantrel" / "registry.ini";
}

QSettingsUserStore::QSettingsUserStore(std::string application)
    : QSettingsUserStore(std::move(application), DefaultFile()) {}

QSettingsUserStore::QSettingsUserStore(std::string application, std::filesystem::path file)
    : application_(std::move(application)), file_(std::move(file)) {}

// e.g. application "Zantrel" and section "Options" give "Software\Zantrel\Options".
std::string QSettingsUserStore::AreaPath(const std::string& section) const {
  return "Software\\" + application_ + "\\" + section;
}

std::optional<std::string> QSettingsUserStore::Get(const std::string& section,
                                                   const std::string& key) {
  return GetUserValue(AreaPath(section), key);
}

void QSettingsUserStore::Set(const std::string& section, const std::string& key,
                             const std::string& value) {
  QSettings settings(PathToQString(file_.string()), QSettings::IniFormat);
  Store(settings, Segments(AreaPath(section)), key, value);
  if (settings.status() != QSettings::NoError)
    Log("UserStore: Unable to write " + key + " to " + file_.string(), 0);
}

void QSettingsUserStore::SetUserValue(const std::string& keyPath, const std::string& valueName,
                                      const std::string& value, int kind) {
  std::string stored = value;
  // Only kind 1 (text, stored as given) and kind 4 (a number) are written; any other kind returns
  // without writing or logging.
  if (kind == 4) {
    // A 32-bit number; text that is not a number counts as 0.
    const long long number = NumberOr(value, 0);
    // Signed and unsigned 32-bit values are both accepted, from -2147483648 up to 4294967295; e.g.
    // "4294967296" is logged and the old value kept.
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::uint32_t>::max()) {
      Log("UserStore: " + value + " is not a 32-bit number; " + valueName + " is left as it is.",
          0);
      return;
    }
    // The decimal form of the parsed number is stored, not the text as given.
    stored = std::to_string(number);
  } else if (kind != 1) {
    return;
  }
  QSettings settings(PathToQString(file_.string()), QSettings::IniFormat);
  Store(settings, Segments(keyPath), valueName, stored);
  if (settings.status() != QSettings::NoError)
    Log("UserStore: Unable to write " + valueName + " to " + file_.string(), 0);
}

std::optional<std::string> QSettingsUserStore::GetUserValue(const std::string& keyPath,
                                                            const std::string& valueName) {
  QSettings settings(PathToQString(file_.string()), QSettings::IniFormat);
  return Read(settings, Segments(keyPath), valueName);
}

}  // namespace zantrel
