#pragma once

#include "core/Binding.h"
#include "core/Unicode.h"
#include "richtext/TextRange.h"

#include <QElapsedTimer>
#include <QTextEdit>
#include <QTimer>

#include <memory>

class LayoutDevice;

/// An unframed editor of plain text, in step with a binding. Every change is written at once; a change
/// from elsewhere is shown with the selection kept on its words, and is never written back.
///
/// With `setUndoRedoEnabled(false)`, Undo and Redo are left to the window, that is to the document. So they are
/// while the text has lines so long that the document holds them in pieces.
class PlainTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    /// The label is the placeholder and the accessible name.
    PlainTextEdit(const QString &label, const Binding<QString> &text, QWidget *parent = nullptr);
    ~PlainTextEdit() override;

    /// Unlike `toPlainText`, this keeps no-break spaces.
    [[nodiscard]] QString text() const;

    /// For a field that paints its own face at rest: while it rests, the document holds only the beginning of a
    /// very long text, which is then cheap to lay out, and `text()` is still the whole.
    void setResting(bool resting);

    [[nodiscard]] TextRange selection() const;
    void select(TextRange range);

    /// While the document is given a very long text in pieces, after it was first shown. Keys, clicks and `select`
    /// give it the rest at once first; an edit made otherwise should too (`finishFilling`).
    [[nodiscard]] bool isFilling() const;
    void finishFilling();

signals:
    /// After typing and after a change from elsewhere alike.
    void textReplaced(const QString &from, const QString &to);
    /// Once the document holds the whole of a text that it was given in pieces.
    void filled();

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    [[nodiscard]] QMimeData *createMimeDataFromSelection() const override;

private:
    void showText(const QString &newText);
    void writeText();
    [[nodiscard]] bool holdsBeginning() const;
    enum class Filling { AtOnce, InPieces };
    void fillDocument(const QString &text, Filling filling = Filling::AtOnce);
    void fillMore(qsizetype end);
    [[nodiscard]] QString documentText() const;
    void takeChange(int position, int removed, int added);
    void moveBlockSpaces(int position, int removed, int added);
    void shapeOnlyWhereNeeded(bool onlyWhereNeeded);
    void useLongTextLayout(bool use);
    void layOutMore();
    void tookInput();
    void moveByWord(QKeyEvent *event, bool forward);
    [[nodiscard]] bool isBreakBetweenBlocks(qsizetype position) const;
    [[nodiscard]] qsizetype afterSpaces(qsizetype position) const;

    Binding<QString> m_binding;
    QString m_shown;
    std::optional<QString> m_typed; ///< The text as edited, until it is written.
    Unicode::CommonEnds m_kept;     ///< What the edited text has kept of the shown one at its ends, at the least.
    bool m_showing = false;
    bool m_resting = false;
    bool m_hiddenSoFar = true;
    bool m_inBlocks = false;        ///< A long text, held in blocks of many lines, or of parts of a very long line.
    QList<qsizetype> m_blockSpaces; ///< Positions of the spaces that the document holds as breaks between blocks.
    bool m_undoLent = false;
    int m_revision = 0;
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickPoint;
    std::unique_ptr<LayoutDevice> m_layoutDevice;
    QTimer m_layingOut;
    QElapsedTimer m_sinceInput;
    QString m_unfilled; ///< The text that the document is given in pieces, which it holds as far as `m_filledTo`.
    qsizetype m_filledTo = 0;
    QTimer m_filling;
};
