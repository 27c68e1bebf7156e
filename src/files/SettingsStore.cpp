#include "files/SettingsStore.h"

#include <QSettings>

namespace trellick {

namespace {
const QString Group = QStringLiteral("Options");
}

QString SettingsStore::value(const QString &key) const
{
    return value(Group, key);
}

void SettingsStore::setValue(const QString &key, const QString &value)
{
    setValue(Group, key, value);
}

QString SettingsStore::value(const QString &group, const QString &key) const
{
    QSettings settings(QStringLiteral("Trellick"), QStringLiteral("Trellick"));
    settings.beginGroup(group);
    return settings.value(key, QString()).toString();
}

void SettingsStore::setValue(const QString &group, const QString &key, const QString &value)
{
    QSettings settings(QStringLiteral("Trellick"), QStringLiteral("Trellick"));
    settings.beginGroup(group);
    settings.setValue(key, value);
    settings.endGroup();
    settings.sync();
}

} // namespace trellick
