#pragma once

#include "board/BoardLayer.h"

#include <QAbstractScrollArea>

/// Scrolls a header and the board under it. Only the board moves sideways, and both scroll bars stay at the
/// edges of the view however large it is.
class BoardScrollArea : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit BoardScrollArea(QWidget *parent);
    ~BoardScrollArea() override;

    /// Takes the widget that stands above the board.
    void setHeader(QWidget *header);

    /// Glides until this moment is at the top of the view, and in columns at its leading edge.
    void reveal(const QString &momentID);

    /// Glides the least that shows this activity whole, or its top when it is taller than the view.
    void revealActivity(const QString &activityID);

protected:
    /// Takes what stands under the header, a `BoardLayer` or any other widget, in place of what stood there.
    void setContent(QWidget *content);

    /// Null while the content is no layer.
    [[nodiscard]] BoardLayer *layer() const { return m_layer; }

    /// Scrolls the least that brings the widget that has the keyboard into view, with some room around it.
    void keepFocusInView();

    bool focusNextPrevChild(bool next) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    [[nodiscard]] QPoint scrollPosition() const;
    [[nodiscard]] QRect viewOfContent() const;
    /// Where the view would be to show the place in question; nothing when it is not on the board.
    using Sight = std::function<std::optional<QPoint>()>;

    [[nodiscard]] std::optional<QPoint> positionOf(const QString &momentID) const;
    [[nodiscard]] std::optional<QPoint> positionShowing(const QString &activityID) const;
    void glideTo(const Sight &sight);
    [[nodiscard]] std::optional<QString> firstMomentInView() const;
    void arrange();
    bool fitContent();
    void setBars(QSize contentSize, QPoint position);
    void scrollTo(QPoint position);
    void scrollNear(const Sight &sight, QPoint lag);
    void followFocus(QWidget *from, QWidget *to);

    QWidget *m_header = nullptr;
    QWidget *m_content = nullptr;
    BoardLayer *m_layer = nullptr;
    int m_headerHeight = 0;
    bool m_arranging = false;
    QVariantAnimation m_glide;
    Sight m_glideTarget;
};
