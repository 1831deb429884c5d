/*
 * Checks that a failed opening returns false and leaves the address, which may carry a token, out
 * of the Qt log.
 */
#include "platform/Browser.h"

#include "support/ScopedVariable.h"
#include "support/Testing.h"

TEST(Browser, SaysThatThereIsNoneWithoutLoggingTheAddress)
{
    const ScopedVariable nowhere[] = {{"PATH", "/nowhere"}, {"BROWSER", ""}, {"DEFAULT_BROWSER", ""}};
    // Static because a message handler is a plain function pointer, so the lambda can't capture a
    // local.
    static QString log;
    const QtMessageHandler former =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) { log += text; });
    EXPECT_FALSE(Browser::open(QUrl("https://sign-in.example/?id_token_hint=secret")));
    // Shows that the handler does record messages; otherwise an empty log would prove nothing.
    qWarning("later");
    qInstallMessageHandler(former);
    EXPECT_EQ(std::exchange(log, {}), "later");
}
