#include "base/Error.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <system_error>

using namespace vido;

TEST(ErrorMessage, EveryErrorReachesTheUserInGerman)
{
    EXPECT_EQ(errorMessage(Error(QStringLiteral("Die Datei fehlt."))), QStringLiteral("Die Datei fehlt."));
    EXPECT_EQ(errorMessage(std::bad_alloc()), QStringLiteral("Der Arbeitsspeicher reicht nicht aus."));
    // Library errors carry English texts such as these; none of it is shown.
    const std::runtime_error library("basic_string::_M_create");
    const std::system_error system(std::make_error_code(std::errc::io_error), "write failed");
    for (const std::exception* error : {static_cast<const std::exception*>(&library),
                                        static_cast<const std::exception*>(&system)})
        EXPECT_EQ(errorMessage(*error), QStringLiteral("Ein unerwarteter interner Fehler ist aufgetreten."));
}
