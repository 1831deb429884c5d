#pragma once

#include "board/BoardLayout.h"
#include "board/BoardTravel.h"
#include "board/MomentBlock.h"
#include "core/Binding.h"

#include <QSet>

/// The moments and activities of a scenario in one layout, as large as all of them together.
///
/// Only the items near the view exist as widgets, with the one that has the focus wherever it is. They are kept
/// by id, so an edit moves them about but never builds them again. The others take up the height that they
/// had when last seen, or a guess.
class BoardLayer : public QWidget
{
    Q_OBJECT

public:
    /// The height that a widget asks for at this width.
    [[nodiscard]] static int heightOf(const QWidget *widget, int width);

    [[nodiscard]] const BoardLayout &arrangement() const { return m_layout; }

    /// Brings items and frames up to date for a view that shows this area. Returns how far the view has to
    /// move for what it was showing to stay still.
    QPoint refresh(QRect view);

    /// What is built, in reading order.
    [[nodiscard]] QWidgetList parts() const;

    /// What a drag that starts on this widget would move.
    [[nodiscard]] std::optional<BoardDrag> itemHolding(const QWidget *widget) const;

    /// Builds, if only until the next refresh, all that Tab or Shift+Tab may lead to.
    void prepareForTab();

    /// The same for an area whose picture is about to be taken.
    void prepareForPicture(const QRect &area);

    /// Runs `change`, then lets the items glide from where they were to where it puts them.
    /// Those within `carried` are being dragged there already.
    void animate(int milliseconds, const std::function<void()> &change, const QRect &carried = {});

    /// The corner radius of what this drag lifts.
    [[nodiscard]] virtual int cornerRadius(const BoardDrag &drag) const = 0;

signals:
    void refreshNeeded();
    void refreshed();

protected:
    BoardLayer(BoardMode mode, const Binding<Scenario> &scenario, QWidget *parent);

    /// The two ends, which always exist. There may be no header.
    void setEnds(QWidget *header, QWidget *trailer);

    [[nodiscard]] virtual MomentBlock *buildMoment(const QString &id) = 0;
    [[nodiscard]] virtual BoardItem *buildActivity(const QString &id) = 0;

    [[nodiscard]] QList<MomentBlock *> builtMoments() const { return m_moments.values(); }

    bool event(QEvent *event) override;

private:
    struct Part
    {
        QWidget *widget;
        QRect frame;
    };

    [[nodiscard]] QList<Part> framedParts() const;
    [[nodiscard]] QWidgetList allItemWidgets() const;
    [[nodiscard]] QPoint driftOf(const QList<Part> &landmarks) const;
    bool buildAndMeasure(const QSet<QString> &ids);
    bool buildAndMeasure(QList<BoardLayout::Row> &rows, const QSet<QString> &ids);
    void discardAllBut(const QSet<QString> &ids);
    void place();

    QList<Moment> m_scenarioMoments;
    BoardLayout m_layout;
    BoardTravel m_travel;
    QWidget *m_header = nullptr;
    QWidget *m_trailer = nullptr;
    QHash<QString, MomentBlock *> m_moments;
    QHash<QString, BoardItem *> m_activities;
    QSet<QString> m_requested;
    bool m_orderChanged = false;
};
