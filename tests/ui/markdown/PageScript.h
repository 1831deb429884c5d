/*
 * Turns the page's asynchronous script calls into blocking ones, to read a value once or poll a
 * condition until it holds.
 */
#pragma once

#include "support/Drive.h"
#include "ui/markdown/RichWebView.h"

#include <QWebEngineView>

/// Asks the page of a rich view, and waits for its answer.
inline QVariant evaluate(const RichWebView &view, const QString &script)
{
    const auto result = std::make_shared<std::optional<QVariant>>();
    view.findChild<QWebEngineView *>()->page()->runJavaScript(script,
                                                              [result](const QVariant &value) { *result = value; });
    Drive::await(script, [&] { return result->has_value(); });
    return **result;
}

inline void awaitTrue(const RichWebView &view, const QString &condition)
{
    // A condition that throws, say on a missing element, counts as not true yet.
    Drive::await(condition, [&] { return evaluate(view, "try{" + condition + "}catch(e){false}").toBool(); });
}
