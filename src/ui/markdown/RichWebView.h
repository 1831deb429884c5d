#pragma once

#include "ui/markdown/RichPageTemplate.h"

#include <QWidget>

class RichPage;

/// Shows an HTML fragment with its formulas typeset, in the widget's colours and on a transparent ground.
/// Making one starts the web engine.
class RichWebView : public QWidget
{
    Q_OBJECT

public:
    using Presentation = RichPageTemplate::Presentation;

    enum class Kind {
        Page,  ///< Scrolls, and its links can be clicked.
        Sized, ///< Inert, for an owner that makes it as high as its content.
    };

    RichWebView(Kind kind, Presentation presentation, QWidget *parent = nullptr);

    /// Replaces the content in place.
    void setBody(const QString &html);
    /// Replaces the content by these pieces, one after the other, of which the page receives only those that changed
    /// since the last, and typesets the formulas of each only as it comes near the view.
    void setSections(const QStringList &html);
    /// For a sized view that shows only a part of its content: the content's offset from the view's top.
    void setScroll(int offset);
    /// A change reloads the page.
    void setPresentation(const Presentation &presentation);
    /// Scrolls to the element of that identifier, once, and again after each reload.
    void setAnchor(const std::optional<QString> &anchor);
    /// Links go to the browser, except those within the page and those for which `handler` returns true.
    void setOnNavigate(std::function<bool(const QUrl &)> handler);

    /// Nothing before the page has measured its content, and when the engine has failed.
    [[nodiscard]] std::optional<int> contentHeight() const { return m_contentHeight; }

signals:
    void contentHeightChanged();

protected:
    void changeEvent(QEvent *event) override;

private:
    void load();
    void synchronize();
    void sendContent();
    void sendScroll();
    void setContentHeight(std::optional<int> height);
    [[nodiscard]] RichPageTemplate::Math neededMath() const;

    /// What the loaded page has been given so far.
    struct Shown
    {
        RichPageTemplate::Math math;
        JSONObject theme;
        /// Nothing before the first body, which a page is always given, even an empty one.
        std::optional<QString> body;
        QStringList sections;
        int scroll = 0;
        std::optional<QString> anchor;
        /// A body is being laid out and typeset: the next waits for its height, so that a page given bodies
        /// faster than it typesets them goes straight to the last one rather than through each in turn.
        bool typesetting = false;
    };

    Kind m_kind;
    Presentation m_presentation;
    QString m_body;
    std::optional<QStringList> m_sections; ///< In place of the body.
    int m_scroll = 0;
    std::optional<QString> m_anchor;
    std::optional<Shown> m_shown;
    std::optional<int> m_contentHeight;
    RichPage *m_page = nullptr;
};
