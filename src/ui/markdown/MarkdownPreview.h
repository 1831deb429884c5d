#pragma once

#include "ui/markdown/PageSections.h"

#include <QWidget>

#include <memory>
#include <optional>

class MathPreview;
class NativeMarkdown;
class RichWebView;

/// The read-only rendering of a Markdown text, as high as its width requires, up to the tallest that a preview
/// may be: a longer text is laid out and typeset only as far as that, and ends with "…". Only a text with a formula
/// involves the web engine; its source shows until the formula is typeset, and stays if the engine fails.
class MarkdownPreview : public QWidget
{
    Q_OBJECT

public:
    enum class Formulas {
        Picture, ///< Drawn by the shared typesetter: cheap, however many previews there are.
        Live,    ///< In a web view of its own, for the one preview that follows the typing of a long text.
    };

    MarkdownPreview(double fontSize, QString placeholder, Formulas formulas = Formulas::Picture,
                    QWidget *parent = nullptr);
    ~MarkdownPreview() override;

    void setText(const QString &text);
    /// For a picture of formulas whose text is being edited elsewhere, over it: see `MathPreview::setInSightOnly`.
    void setInSightOnly(bool inSightOnly);
    [[nodiscard]] const QString &text() const { return m_text; }

    /// Whether typeset formulas are on show, rather than their source.
    [[nodiscard]] bool isTypeset() const { return typesetHeight(width()).has_value(); }

    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

signals:
    /// `heightForWidth` may now answer differently. Layouts are told by themselves.
    void heightChanged();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    enum class Content { Blank, Prose, Math };

    void showPicture();
    void showLive();
    void placeLive();
    [[nodiscard]] QRect seenArea() const;
    void contentChanged();
    [[nodiscard]] std::optional<int> typesetHeight(int width) const;
    [[nodiscard]] NativeMarkdown &native() const;
    [[nodiscard]] QString linkAt(QPoint point) const;

    QString m_text;
    QString m_shown; ///< The beginning of a very long text, or all of it.
    bool m_cut = false;
    QString m_placeholder;
    double m_fontSize;
    Formulas m_formulas;
    bool m_inSightOnly = false;
    Content m_content = Content::Blank;
    mutable std::unique_ptr<NativeMarkdown> m_native; ///< Made when first measured.
    MathPreview *m_picture = nullptr;
    RichWebView *m_live = nullptr;
    SectionsHtml m_sectionsHtml; ///< Of the text on show.
};
