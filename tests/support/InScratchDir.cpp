#include "InScratchDir.h"

#include <unistd.h>

void InScratchDir::SetUp() {
  char buffer[4096];
  ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
  home = buffer;
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
}

void InScratchDir::TearDown() { ASSERT_EQ(chdir(home.c_str()), 0); }
