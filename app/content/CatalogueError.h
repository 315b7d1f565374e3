#pragma once
// A catalogue file that cannot be used is a data error like any other: it names the file, the JSON
// path of the offending field and the reason.
#include "engine/data/DataError.h"

namespace app {

using CatalogueError = engine::DataError;

}  // namespace app
