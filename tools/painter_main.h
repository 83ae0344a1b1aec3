#pragma once
// The start the painters share: a GUI application without a display (text
// glyphs need a font database, and with it a GUI application) and the output
// folder named on the command line, made when missing.

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <functional>

// Runs paint into the folder argv names; the exit status: 0 when everything
// was painted, 1 on a failure, 2 on a wrong command line.
inline int RunPainter(int argc, char** argv, const char* name, const std::function<bool(const QDir&)>& paint) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", name);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    return paint(folder) ? 0 : 1;
}
