// A test fixture for units that read and write files of the current directory (serial.txt,
// expansion files): each test runs inside a fresh scratch directory.
#ifndef TAVU_TESTS_INSCRATCHDIR_H
#define TAVU_TESTS_INSCRATCHDIR_H

#include <gtest/gtest.h>

#include <filesystem>

#include "ScratchFiles.h"

class InScratchDir : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ScratchFiles dir;

 private:
  std::filesystem::path home;
};

#endif
