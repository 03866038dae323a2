#pragma once

#include <QString>

// What the build records about itself (set in CMake).
namespace vido::BuildInfo {

QString version();       // the project version
QString build();         // commits on the branch at configure time; empty outside git
QString notice();        // the human-readable copyright notice
QString makerHost();     // the maker's web host: links, update consent
QString supportAddress(); // recipient of report e-mails

} // namespace vido::BuildInfo
