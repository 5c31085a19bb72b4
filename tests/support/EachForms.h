// Every set of processor forms this machine runs, for a test that holds each of them to a plain
// reference: walk `all`, choose each with bytescan::useForms(); the forms in use before come back
// when the object goes.
#ifndef TAVU_TESTS_EACHFORMS_H
#define TAVU_TESTS_EACHFORMS_H

#include <vector>

#include "bytes/ByteScan.h"

struct EachForms {
  EachForms() = default;
  EachForms(const EachForms&) = delete;
  EachForms& operator=(const EachForms&) = delete;
  ~EachForms() { bytescan::useForms(kept); }

  bytescan::Forms kept = bytescan::chosenForms;
  std::vector<bytescan::Forms> all = bytescan::formsHere();
};

#endif
