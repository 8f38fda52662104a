#pragma once
// A data folder of its own for each test, with the store bound to the story "story".
#include <gtest/gtest.h>

#include "Engine/IO/Files.h"
#include "Render/Database/LocalDb.h"
#include "tests/support/TestSupport.h"

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Files::SetDataPath(DataDir());
        Render::Database::LocalDb::Singleton().Reset();
        Render::Database::LocalDb::Init("story");
    }
    void TearDown() override { Render::Database::LocalDb::Singleton().Reset(); }

    std::string DataDir() const { return (tmp_.Path() / "data").string(); }
    std::filesystem::path DataFile(const std::string& name) const { return tmp_.Path() / "data" / name; }
    std::filesystem::path Root() const { return tmp_.Path(); }

private:
    TestSupport::TempDir tmp_;
};
