#pragma once
// The controls a browser builds a room's page from, taken from the
// registry, so the page holds no table of its own: the panels; each
// parameter with its label, how it is edited, every operator value it
// takes (its wire value, the text its box shows and the word `set` takes
// for it), the models whose editor shows it and the parameters that bound
// it; each equalizer with its bands, switches and ranges. It is the same
// for every room: a room's values say which model it is.
#include "cli/cli_format.h"

namespace kavel::venue {

using cli::Json;

Json controlCatalogue();

}  // namespace kavel::venue
