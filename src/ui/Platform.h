#pragma once

#include "core/Bundle.h"

#include <QApplication>
#include <QIcon>
#include <QString>

#include <memory>

namespace Platform {

/// An application without OpenGL. Merely linking the web engine would have it load a graphics driver at launch,
/// which takes some 50 MB and a quarter of a second, although everything is drawn in software.
[[nodiscard]] std::unique_ptr<QApplication> makeApplication(int &argc, char **argv);

/// The program's icon: the bundle's, or else the one that the desktop shows for the program, or else none.
[[nodiscard]] QIcon appIcon(const Bundle &bundle = Bundle::module());

/// Adapts one of our own texts to this desktop: "ce Mac" becomes "cet ordinateur", "⇧⌘M" becomes "Ctrl+Maj+M".
/// For showing only; stored and transmitted values never change.
[[nodiscard]] QString wording(QString text);

}
