#include "base/JsonReader.h"
#include "base/Sha256.h"
#include "base/Uuid.h"

#include <gtest/gtest.h>

using vido::Uuid;

TEST(Uuid, WritesUpperCaseAndReadsEitherCase)
{
    const auto uuid = Uuid::fromString(QStringLiteral("a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90"));
    ASSERT_TRUE(uuid);
    EXPECT_EQ(uuid->toString(), "A1B2C3D4-E5F6-0718-293A-4B5C6D7E8F90");
    EXPECT_EQ(Uuid::fromString(QStringLiteral("A1b2C3d4-E5f6-0718-293A-4b5c6d7e8f90")), uuid);
    const Uuid fresh = Uuid::create();
    EXPECT_EQ(Uuid::fromString(fresh.toString()), fresh);
}

TEST(Uuid, RejectsOtherForms)
{
    for (const char* text : {
             "{A1B2C3D4-E5F6-0718-293A-4B5C6D7E8F90}",
             "A1B2C3D4-E5F6-0718-293A-4B5C6D7E8F9",   // 35 characters
             "A1B2C3D4-E5F6-0718-293A-4B5C6D7E8F900", // 37 characters
             "A1B2C3D4E5F60718293A4B5C6D7E8F90",
             "A1B2C3D4-E5F6-0718-293A+4B5C6D7E8F90",
             "G1B2C3D4-E5F6-0718-293A-4B5C6D7E8F90",
             "A1B2C3D4-E5F6-07x8-293A-4B5C6D7E8F90",
             "",
         })
        EXPECT_FALSE(Uuid::fromString(QString::fromLatin1(text))) << text;
    EXPECT_FALSE(Uuid::fromString(QStringLiteral("A1B2C3D4-E5F6-0718-293A-4B5C6D7E8F9ä")));
    EXPECT_THROW(vido::json::Document::parse("\"nope\"").root().as<Uuid>(), vido::json::DecodingError);
}

TEST(Sha256, IsLowerCaseHex)
{
    EXPECT_EQ(vido::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}
