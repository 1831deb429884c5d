#pragma once

/// The browser engine behind formulas and help pages. It costs a third of a second and several processes, so
/// nothing starts it before a page is needed.
namespace WebEngine {

/// Starts the engine unless it already runs. To be called before any page or view is made.
void start();

}
