#pragma once

#include "model/EditingProject.h"
#include "store/SaveGeneration.h"

#include <cstdint>
#include <optional>

namespace vido {

// What a caller last saved or loaded: the project as a whole, the generation
// of the metadata folder that holds it and the schema version of its
// "project.json". Passed to the next save, it lets that save clone the files
// that did not change.
struct SaveBaseline {
    EditingProject project;
    SaveGeneration generation;
    std::optional<int64_t> schemaVersion;

    bool operator==(const SaveBaseline&) const = default;
};

} // namespace vido
