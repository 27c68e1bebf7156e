#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace trellick {

// The catalogues are short lists looked up by the text a drop-down shows, so
// a plain walk is all they need. The entry whose `field` is exactly `text`,
// or nullptr.
template <typename Entry>
const Entry *findEntry(const QList<Entry> &entries, QString Entry::*field, const QString &text)
{
    for (const Entry &entry : entries) {
        if (entry.*field == text)
            return &entry;
    }
    return nullptr;
}

// The `field` of every entry, in catalogue order, after `lead`: what a
// drop-down offering the catalogue lists.
template <typename Entry>
QStringList entryTexts(const QList<Entry> &entries, QString Entry::*field, const QStringList &lead = {})
{
    QStringList texts = lead;
    for (const Entry &entry : entries)
        texts << entry.*field;
    return texts;
}

} // namespace trellick
