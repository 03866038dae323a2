#pragma once
// Precompiled for every test binary: the library header plus what most tests
// include. QtCore's only: a Gui or Widgets header, or Qt's test headers, would
// make the header depend on macros that not every test binary defines.
#include "base/pch.h"
#include <cmath>

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
