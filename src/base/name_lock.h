#pragma once

#include <string>
#include <vector>

// Locks on the names of files, whether or not the files exist yet: two runs whose reports share a file
// beside them (x.lst and x.txt both write x.lp and x.html) find each other before either writes it. A
// name is held as a name in the system's abstract socket namespace, made of its directory's identity and
// the file's name, which one process at a time can bind and which the system frees however the process
// ends. Where the system gives no such names, nothing is locked and the run goes on.
class NameLocks {
 public:
  NameLocks() = default;
  ~NameLocks();
  NameLocks(const NameLocks&) = delete;
  NameLocks& operator=(const NameLocks&) = delete;

  // Takes the name of `path` for as long as this object lives; false when another process holds it.
  bool Take(const std::string& path);

 private:
  std::vector<int> held_;
};
