#include "core/SavedDifference.h"

#include <algorithm>
#include <cstring>

namespace trellick {

void SavedDifference::clear()
{
    m_stretches.clear();
    m_differs = false;
}

namespace {
// Compared a block at a time first: a file read again may share megabytes
// with the text it replaces.
constexpr qsizetype Block = 1024;

qsizetype commonHead(QStringView a, QStringView b)
{
    const qsizetype n = qMin(a.size(), b.size());
    qsizetype i = 0;
    while (i + Block <= n && std::memcmp(a.data() + i, b.data() + i, Block * sizeof(QChar)) == 0)
        i += Block;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

qsizetype commonTail(QStringView a, QStringView b)
{
    const qsizetype n = qMin(a.size(), b.size());
    qsizetype i = 0;
    while (i + Block <= n
           && std::memcmp(a.data() + a.size() - i - Block, b.data() + b.size() - i - Block, Block * sizeof(QChar))
                  == 0)
        i += Block;
    while (i < n && a[a.size() - 1 - i] == b[b.size() - 1 - i])
        ++i;
    return i;
}
} // namespace

bool SavedDifference::narrow(Stretch &stretch, QStringView text)
{
    const QStringView now = text.mid(stretch.at, stretch.length);
    const QStringView saved = stretch.saved();
    const qsizetype head = commonHead(now, saved);
    const qsizetype tail = commonTail(now.mid(head), saved.mid(head));
    stretch.at += head;
    stretch.length -= head + tail;
    stretch.from += head;
    stretch.size -= head + tail;
    if (stretch.size == 0)
        stretch.buffer.clear(); // nothing of the saved text is needed
    return stretch.length > 0 || stretch.size > 0;
}

void SavedDifference::setSaved(QStringView text, const QString &saved)
{
    m_stretches.clear();
    Stretch all{0, text.size(), saved, 0, saved.size()};
    if (narrow(all, text)) {
        // Keep the old text whole only where most of it differs.
        if (all.size < all.buffer.size() / 2)
            all = Stretch{all.at, all.length, all.saved().toString(), 0, all.size};
        m_stretches.append(std::move(all));
    }
    m_differs = !m_stretches.isEmpty();
}

void SavedDifference::replace(QString &text, qsizetype position, qsizetype removed, QStringView inserted)
{
    const qsizetype end = position + removed;
    // The stretches the edit overlaps or touches become one, together with
    // the unchanged text between them, which their saved characters take in.
    const auto first = std::find_if(m_stretches.begin(), m_stretches.end(),
                                    [position](const Stretch &s) { return s.end() >= position; });
    auto last = first;
    while (last != m_stretches.end() && last->at <= end)
        ++last;
    Stretch merged{position, removed, {}, 0, 0};
    if (first != last) {
        merged.at = qMin(position, first->at);
        const qsizetype to = qMax(end, (last - 1)->end());
        merged.length = to - merged.at;
        if (last - first == 1 && first->at <= position && first->end() >= end) {
            merged.buffer = std::move(first->buffer);
            merged.from = first->from;
            merged.size = first->size;
        } else {
            qsizetype at = merged.at;
            qsizetype size = 0;
            for (auto s = first; s != last; ++s) {
                size += s->at - at + s->size;
                at = s->end();
            }
            size += to - at;
            merged.buffer.reserve(size);
            at = merged.at;
            for (auto s = first; s != last; ++s) {
                merged.buffer.append(QStringView(text).mid(at, s->at - at)).append(s->saved());
                at = s->end();
            }
            merged.buffer.append(QStringView(text).mid(at, to - at));
            merged.size = size;
        }
    } else if (removed > 0) {
        merged.buffer = text.mid(position, removed);
        merged.size = removed;
    }
    // Not insert(): at the end it copies the whole text into new room
    // where replace() lets the allocator grow it in place.
    text.replace(position, removed, inserted.data(), inserted.size());
    const qsizetype shift = inserted.size() - removed;
    merged.length += shift;
    for (auto s = last; s != m_stretches.end(); ++s)
        s->at += shift;
    const auto at = m_stretches.erase(first, last);
    if (narrow(merged, text))
        m_stretches.insert(at, std::move(merged));
    m_differs.reset();
}

bool SavedDifference::differs(QStringView text) const
{
    if (m_differs)
        return *m_differs;
    qsizetype now = 0;
    qsizetype saved = 0;
    for (const Stretch &s : m_stretches) {
        now += s.length;
        saved += s.size;
    }
    bool differs = now != saved;
    if (!differs && !m_stretches.isEmpty()) {
        // Of even length, and each stretch unlike its saved characters, yet
        // the stretches together may still read as before (a character
        // deleted here and the same typed a little further on): compare
        // the span they cover with what it held.
        const qsizetype start = m_stretches.first().at;
        const QStringView span = text.mid(start, m_stretches.last().end() - start);
        qsizetype read = 0;
        qsizetype at = start;
        const auto unlike = [&](QStringView part) {
            const bool different = span.mid(read, part.size()) != part;
            read += part.size();
            return different;
        };
        for (const Stretch &s : m_stretches) {
            if (unlike(text.mid(at, s.at - at)) || unlike(s.saved())) {
                differs = true;
                break;
            }
            at = s.end();
        }
    }
    m_differs = differs;
    return differs;
}

QString SavedDifference::savedText(const QString &text) const
{
    if (m_stretches.isEmpty())
        return text;
    QString saved;
    qsizetype at = 0;
    for (const Stretch &s : m_stretches) {
        saved.append(QStringView(text).mid(at, s.at - at)).append(s.saved());
        at = s.end();
    }
    return saved.append(QStringView(text).mid(at));
}

} // namespace trellick
