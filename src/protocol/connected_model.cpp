/*
 * Names the connected model and tells whether a parameter exists on it, from deviceModel and
 * altModel3.
 */
#include "protocol/connected_model.h"

namespace kavel {

std::string modelName(const LinkState& state) {
  if (state.altModel3) return "3b";
  return std::to_string(state.deviceModel);
}

bool isFilled(const Param& row, const LinkState& state) {
  return hasParameter(row.models, state.deviceModel, state.altModel3);
}

}  // namespace kavel
