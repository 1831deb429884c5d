// The stand-in account site as a program: it serves on this machine only, over HTTPS with a certificate made at
// start, and prints its address. A build of the application that is to use it must be told to trust that
// certificate, which `--certificate` writes out; nothing here lets anyone skip the verification.

#include "core/Files.h"
#include "core/UserError.h"
#include "support/StandInSite.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Serves the stand-in account site on 127.0.0.1 and prints its address.");
    parser.addHelpOption();
    const QCommandLineOption port("port", "The HTTPS port; any free one by default.", "port", "0");
    const QCommandLineOption certificate("certificate", "Where to write the site's certificate, in PEM.", "file");
    const QCommandLineOption user("user", "A user, as name:e-mail; claire and marc by default.", "user");
    const QCommandLineOption accessPrefix("access-prefix", "The four characters before each access token.", "prefix",
                                          StandInSite::Options().accessPrefix);
    const QCommandLineOption refreshPrefix("refresh-prefix", "The four characters before each refresh token.", "prefix",
                                           StandInSite::Options().refreshPrefix);
    parser.addOptions({port, certificate, user, accessPrefix, refreshPrefix});
    parser.process(application);

    LoopbackServer server(parser.value(port).toUShort());
    if (!server.isListening()) {
        std::fprintf(stderr, "The port %s cannot be listened on.\n", qPrintable(parser.value(port)));
        return 1;
    }
    server.keepsRequests = false;
    StandInSite::Options options;
    options.accessPrefix = parser.value(accessPrefix);
    options.refreshPrefix = parser.value(refreshPrefix);
    StandInSite site(server, {}, options);

    QStringList users = parser.values(user);
    if (users.isEmpty())
        users = {"claire:claire@college.example", "marc:marc@college.example"};
    for (const QString &entry : users)
        site.addUser(entry.section(':', 0, 0), entry.section(':', 1));

    if (parser.isSet(certificate)) {
        try {
            Files::writeAtomically(parser.value(certificate), server.certificate());
        } catch (const UserError &error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }
    std::printf("%s\n", qPrintable(site.issuer().toString()));
    std::fflush(stdout);
    return application.exec();
}
