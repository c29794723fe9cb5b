#pragma once
// The processor models: the probe byte each one answers and its probe reply.
#include "controls/bytes.h"

namespace kavel {

struct DeviceModel {
  Integer deviceModel;
  Byte probe;         // the one-byte probe that addresses it
  const char* reply;  // its probe reply, first two bytes as hex text
  bool altModel3;     // the second variant of model 3
};

// One column per model, in this order; the column is the model's index here.
inline constexpr DeviceModel kDeviceModels[] = {
    {1, 0xAF, "5A7F", false},
    {2, 0xAC, "5A76", false},
    {3, 0xAA, "5A76", false},
    {3, 0xAA, "5A79", true},
};
inline constexpr int kModelColumns = 4;

}  // namespace kavel
