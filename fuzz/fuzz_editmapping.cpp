#include "FuzzInput.h"
#include "core/EditMapping.h"
#include "core/EditorBlocks.h"

#include <QStringList>

#include <cstdlib>

using namespace trellick;

namespace {
QString shown(QString text)
{
    return text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// An editor as far as blocks go: the texts of its blocks.
struct Editor {
    QStringList blocks;
    QString text() const { return blocks.join(u'\n'); }
    qsizetype blockAt(qsizetype pos) const
    {
        qsizetype start = 0;
        for (qsizetype b = 0; b < blocks.size(); ++b) {
            if (pos <= start + blocks[b].size())
                return b;
            start += blocks[b].size() + 1;
        }
        return blocks.size() - 1;
    }
    // Replaces [pos, pos + removed) by `inserted` as a text editor does
    // ('\n' and U+2029 start a block, U+2028 stays inside one) and returns
    // the new blocks over the changed stretch.
    QList<QString> replace(qsizetype pos, qsizetype removed, const QString &inserted)
    {
        QString all = text();
        QString normal = inserted;
        normal.replace(QChar::ParagraphSeparator, u'\n');
        all.replace(pos, removed, normal);
        blocks = all.split(u'\n');
        QList<QString> out;
        for (qsizetype b = blockAt(pos); b <= blockAt(pos + normal.size()); ++b)
            out.append(blocks[b]);
        return out;
    }
    // What the document must show: soft block ends are no line breaks.
    QString asDocumentShows(const EditorBlocks &map) const
    {
        QString out;
        for (qsizetype b = 0; b < blocks.size(); ++b) {
            out += blocks[b];
            if (b + 1 < blocks.size() && map.blockEnd(b) != EditorBlocks::End::Soft)
                out += u'\n';
        }
        return shown(out);
    }
};

// A view of the document after it changed elsewhere: it locates the old
// range in its own blocks and follows.
void follow(Editor &editor, EditorBlocks &map, const QString &document, const DocumentEdit &edit,
            const QString &removedText)
{
    const auto [from, to] = map.editorRange(document, edit.position, removedText);
    const qsizetype first = map.blockAtEditor(from);
    const qsizetype oldLast = map.blockAtEditor(to);
    const QList<QString> texts = editor.replace(from, to - from, toEditorText(edit.inserted));
    check(map.replaceBlocks(document, first, oldLast - first + 1, texts));
    check(map.blockCount() == editor.blocks.size());
    check(editor.asDocumentShows(map) == shown(toEditorText(document)));
}

} // namespace

// An edit typed in the editor, mapped onto the document, must leave the
// document showing exactly what the editor shows, and must not touch the
// document outside the edited region; with the editor's text cut into
// blocks (several lines in one, long lines in pieces) the same holds, and a
// second view cut differently follows the change.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    const size_t docLen = data[0] % 64;
    if (docLen + 4 > size)
        return 0;
    const QString document = fuzzText(data + 4, docLen);
    const QString inserted = fuzzText(data + 4 + docLen, size - 4 - docLen).remove(u'\r');
    const QString editor = shown(toEditorText(document));
    const qsizetype position = editor.isEmpty() ? 0 : data[1] % (editor.size() + 1);
    const qsizetype removed = data[2] % (editor.size() - position + 1);

    const DocumentEdit edit = mapEditorEdit(document, position, removed, inserted);
    check(edit.position >= 0 && edit.removed >= 0 && edit.position + edit.removed <= document.size());
    QString result = document;
    result.replace(edit.position, edit.removed, edit.inserted);

    QString expected = editor;
    expected.replace(position, removed, shown(inserted));
    check(shown(toEditorText(result)) == expected);
    // Untouched: everything before the first changed editor character.
    const qsizetype before = documentPosition(document, position);
    check(edit.position >= before - 1
          && result.left(qMin(edit.position, before)) == document.left(qMin(edit.position, before)));

    // The same edit in an editor fed in blocks.
    const BlockLimits small{1 + data[3] % 3, 2 + data[3] / 3 % 4, 1 + data[3] / 12 % 4};
    EditorBlocks map, other;
    Editor blocked{map.build(document, small).split(u'\n')};
    Editor second{other.build(document).split(u'\n')};
    check(blocked.asDocumentShows(map) == editor);
    const qsizetype length = blocked.text().size();
    const qsizetype at = length == 0 ? 0 : data[1] % (length + 1);
    const qsizetype gone = data[2] % (length - at + 1);
    const QString blockedBefore = blocked.text();
    const QList<qsizetype> soft = map.softEnds(at, at + gone);
    const DocumentEdit blockEdit =
        map.mapEdit(document, at, gone, inserted, lineEndStyle(document), {}, PieceEnds::Removed);
    check(blockEdit.position >= 0 && blockEdit.removed >= 0
          && blockEdit.position + blockEdit.removed <= document.size());
    QString after = document;
    after.replace(blockEdit.position, blockEdit.removed, blockEdit.inserted);
    // Taken back as it was recorded, the edit gives the very text, whatever
    // its line ends.
    const RecordedEdit made{blockEdit.position, document.mid(blockEdit.position, blockEdit.removed),
                            blockEdit.inserted};
    const std::optional<DocumentEdit> back = chainEdits(after, {made.reversed()});
    check(back && QString(after).replace(back->position, back->removed, back->inserted) == document);
    qsizetype first = map.blockAtEditor(at);
    const qsizetype oldLast = map.blockAtEditor(at + gone);
    QList<QString> texts = blocked.replace(at, gone, inserted);
    // A lone CR spelt out as CRLF ends the block before, as the view knows.
    if (first > 0 && blockEdit.position < map.documentStart(first))
        texts.prepend(blocked.blocks[--first]);
    if (!map.replaceBlocks(after, first, oldLast - first + 1, texts))
        return 0; // the view starts afresh from the document
    check(map.blockCount() == blocked.blocks.size());
    check(blocked.asDocumentShows(map) == shown(toEditorText(after)));
    for (qsizetype line = 0; line < map.lineCount(); ++line)
        check(map.lineAt(after, map.lineStart(after, line)) == line);
    if (!blockEdit.isNoOp())
        follow(second, other, after, blockEdit, document.mid(blockEdit.position, blockEdit.removed));

    // Undo puts the old editor text back, the soft ends among it told as
    // such: the document gets back its lines, and in a document of one line
    // end style (kept from before the edit) its very text (a line or
    // paragraph separator in the document reads as a break).
    const bool separators = document.contains(QChar::LineSeparator) || document.contains(QChar::ParagraphSeparator);
    QList<qsizetype> softBack;
    for (const qsizetype end : soft)
        softBack.append(end - at);
    qsizetype undoFirst = map.blockAtEditor(at);
    const qsizetype undoLast = map.blockAtEditor(at + inserted.size());
    const DocumentEdit undoEdit =
        map.mapEdit(after, at, inserted.size(), blockedBefore.mid(at, gone), lineEndStyle(document), softBack,
                    PieceEnds::Removed);
    check(undoEdit.position >= 0 && undoEdit.removed >= 0 && undoEdit.position + undoEdit.removed <= after.size());
    QString undone = after;
    undone.replace(undoEdit.position, undoEdit.removed, undoEdit.inserted);
    check(shown(toEditorText(undone)) == editor);
    const qsizetype cr = document.count(u'\r');
    if ((cr == 0 || (cr == document.count(u'\n') && cr == document.count(QStringLiteral("\r\n")))) && !separators)
        check(undone == document);
    QList<QString> undoTexts = blocked.replace(at, inserted.size(), blockedBefore.mid(at, gone));
    if (undoFirst > 0 && undoEdit.position < map.documentStart(undoFirst))
        undoTexts.prepend(blocked.blocks[--undoFirst]);
    if (!map.replaceBlocks(undone, undoFirst, undoLast - undoFirst + 1, undoTexts))
        return 0;
    check(map.blockCount() == blocked.blocks.size());
    check(blocked.asDocumentShows(map) == editor);
    return 0;
}
