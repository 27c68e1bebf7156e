#include "FuzzInput.h"
#include "core/EditMapping.h"

#include <cstdlib>

using namespace trellick;

namespace {
QString shown(QString text)
{
    return text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}
} // namespace

// An edit typed in the editor, mapped onto the document, must leave the
// document showing exactly what the editor shows, and must not touch the
// document outside the edited region.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const size_t docLen = data[0] % 64;
    if (docLen + 3 > size)
        return 0;
    const QString document = fuzzText(data + 3, docLen);
    const QString inserted = fuzzText(data + 3 + docLen, size - 3 - docLen).remove(u'\r');
    const QString editor = shown(toEditorText(document));
    const qsizetype position = editor.isEmpty() ? 0 : data[1] % (editor.size() + 1);
    const qsizetype removed = data[2] % (editor.size() - position + 1);

    const DocumentEdit edit = mapEditorEdit(document, position, removed, inserted);
    if (edit.position < 0 || edit.removed < 0 || edit.position + edit.removed > document.size())
        std::abort();
    QString result = document;
    result.replace(edit.position, edit.removed, edit.inserted);

    QString expected = editor;
    expected.replace(position, removed, shown(inserted));
    if (shown(toEditorText(result)) != expected)
        std::abort();
    // Untouched: everything before the first changed editor character.
    const qsizetype before = documentPosition(document, position);
    if (edit.position < before - 1 || result.left(qMin(edit.position, before)) != document.left(qMin(edit.position, before)))
        std::abort();
    return 0;
}
