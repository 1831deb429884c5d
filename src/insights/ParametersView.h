/*
 * Declares a scrolling page assembled from private builders: a header, two columns, cards and
 * single fields. The builders are const, so they can use the stored scenario binding and editor
 * context but cannot replace them or the two stored pointers.
 */
#pragma once

#include "insights/ScrollingPage.h"
#include "model/Pedagogy.h"
#include "model/Scenario.h"
#include "ui/EditorContext.h"

class QBoxLayout;
struct NumberParameter;

/// The pane that edits what holds for the whole scenario: its title, its brief, its outcomes, its length and
/// its context.
class ParametersView : public ScrollingPage
{
    Q_OBJECT

public:
    ParametersView(const Binding<Scenario> &scenario, const EditorContext &context, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] Binding<QString> text(const QString &key) const;

    [[nodiscard]] QWidget *header() const;
    [[nodiscard]] QWidget *mainColumn() const;
    [[nodiscard]] QWidget *detailsColumn() const;
    [[nodiscard]] QWidget *durationCard() const;
    [[nodiscard]] QWidget *contextCard() const;
    [[nodiscard]] QWidgetList schoolPickers() const;

    [[nodiscard]] QWidget *longText(const QString &label, const QString &key,
                                    const std::optional<FieldAIPurpose> &purpose = {}) const;
    [[nodiscard]] QWidget *contextField(const QString &label, const QString &key, const QString &prompt) const;
    [[nodiscard]] QWidget *timeInput(const QString &label, const NumberParameter &parameter, const QString &unit) const;

    Binding<Scenario> m_scenario;
    EditorContext m_context;
    // A QBoxLayout can change direction after it is built. This pointer and the next have no
    // initial value, so the constructor has to set both before anything reads them.
    QBoxLayout *m_columns;
    QWidget *m_details;
};
