#pragma once

#include <QString>

// The embedded fonts. The app's texts name three faces; the bundled free fonts stand in
// for them under those names.
namespace Fonts {
inline const QString display = QStringLiteral("Berlin Sans FB Demi Bold");
inline const QString text = QStringLiteral("Arial");
inline const QString body = QStringLiteral("Font3");
// Loads the bundled font files and maps the three names onto them; safe to call twice.
void registerEmbedded();
// Where the bundled font files are: set by start-up before the first registerEmbedded().
void setFolder(const QString &folder);
QString folder();
}
