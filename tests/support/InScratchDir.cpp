/*
 * SetUp saves the current directory and enters the scratch one; TearDown returns to the saved one.
 */
#include "InScratchDir.h"

void InScratchDir::SetUp() {
  home = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
}

void InScratchDir::TearDown() { std::filesystem::current_path(home); }
