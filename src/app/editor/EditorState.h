#pragma once

#include "app/LaunchOptions.h"
#include "document/OpenDocument.h"

/// What one editor window shows of its document, and the rules that keep that consistent.
/// None of it is saved, except the layout, which the scenario records.
class EditorState : public ChangeNotifier
{
    Q_OBJECT

public:
    EditorState(OpenDocument &document, const LaunchOptions &options);

    [[nodiscard]] OpenDocument &document() const { return m_document; }
    [[nodiscard]] Binding<Scenario> scenario() const { return m_document.scenario(); }

    /// False while the window shows the start screen.
    [[nodiscard]] bool isStarted() const { return m_document.content().get().enteredEditor; }

    /// Leaves the start screen, for good, and shows this pane.
    void enter(StudioPane pane);

    /// The assistant is never shown twice, as the pane and beside it, and never in a read-only window.
    [[nodiscard]] Binding<StudioPane> pane();
    [[nodiscard]] Binding<bool> showAssistant();

    /// A write switches the board at once, and reaches the scenario a moment later.
    [[nodiscard]] Binding<QString> boardLayout();

    /// The moment that the board is to bring into view. It clears itself shortly after it is set.
    [[nodiscard]] Binding<std::optional<QString>> focusMoment();

    /// Shows the board, and then this moment on it.
    void reveal(const QString &id);

signals:
    void entered();

private:
    template <typename T>
    [[nodiscard]] Binding<T> binding(const T &value, void (EditorState::*set)(const T &));

    void setPane(const StudioPane &pane);
    void setShowAssistant(const bool &shown);
    void chooseLayout(const QString &layout);
    void setFocusMoment(const std::optional<QString> &id);
    void enforceReadOnly();

    OpenDocument &m_document;
    StudioPane m_pane;
    bool m_showAssistant = false;
    QString m_boardLayout;
    std::optional<QString> m_focusMoment;
};
