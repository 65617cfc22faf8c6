// State of the backup, track-history and log files.
#pragma once

namespace zelt {

struct FilesState {
};

}  // namespace zelt
