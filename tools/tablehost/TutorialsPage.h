#pragma once

#include <QByteArray>

// The page the app's "Video Tutorials" link opens when it points at this host: a short
// written guide to the app's tabs, in UTF-8 HTML.
namespace TutorialsPage {
QByteArray html();
}
