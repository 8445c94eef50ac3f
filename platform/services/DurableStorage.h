#pragma once

namespace platform {

// Makes the files just written or renamed in the settings folder outlive the process. The desktop's
// files are on disk once renamed into place; the browser's live in memory until copied to its own
// storage (IndexedDB), which this starts.
namespace DurableStorage {

void Commit();

}  // namespace DurableStorage

}  // namespace platform
