#pragma once

#include <QString>

// The assets compiled into the program: the logo and the two Nunito faces.
namespace AppResources {
// Registers the compiled resources and the two font faces; safe to call often.
// Returns the font family name to use ("Nunito").
QString ensureLoaded();
QString logoPath();  // ":/assets/KALVO-logo.png"
}  // namespace AppResources
