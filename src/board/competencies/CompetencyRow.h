/*
 * A check box that draws its own wrapped text, so its height depends on its width, and that takes
 * its state from a binding.
 */
#pragma once

#include "core/Binding.h"
#include "model/CompetencyCatalog.h"

#include <QCheckBox>

/// The check box of one competency in the picker, with its code, its label and its description.
class CompetencyRow : public QCheckBox
{
    Q_OBJECT

public:
    CompetencyRow(const CompetencyCatalog::Competency &competency, const CompetencyCatalog &catalog,
                  const Binding<bool> &isSelected, QWidget *parent = nullptr);

    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    // An invalid size sets no minimum, so a long label cannot stop the row from getting narrower.
    [[nodiscard]] QSize minimumSizeHint() const override { return {}; }

protected:
    // QCheckBox alone reacts only on its indicator and its own text, which is not set here.
    [[nodiscard]] bool hitButton(const QPoint &position) const override { return rect().contains(position); }
    void nextCheckState() override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Paragraph;

    [[nodiscard]] QList<Paragraph> paragraphs(int width) const;

    CompetencyCatalog::Competency m_competency;
    Binding<bool> m_isSelected;
};
