/*
 * Lists the folder and stats every entry whose name begins with hidraw, making one line per node.
 * The lines are sorted, so the order readdir returns does not change the result.
 */
#include "link/hidraw_nodes.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace korvel::link {

std::optional<std::string> HidrawFingerprint(const std::string& devFolder) {
    DIR* dir = ::opendir(devFolder.c_str());
    if (!dir)
        return std::nullopt;
    std::vector<std::string> nodes;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // rfind at position 0 is a prefix test: hidraw3 passes and myhidraw does not.
        if (name.rfind("hidraw", 0) != 0)
            continue;
        struct stat st {};
        if (::stat((devFolder + "/" + name).c_str(), &st) != 0)
            continue;  // gone while listing: the next pass sees the change
        nodes.push_back(name + ' ' + std::to_string(st.st_ino) + ' ' +
                        std::to_string(st.st_ctim.tv_sec) + '.' +
                        std::to_string(st.st_ctim.tv_nsec) + ' ' + std::to_string(st.st_mode) +
                        ' ' + std::to_string(st.st_uid) + ' ' + std::to_string(st.st_gid) + ' ' +
                        std::to_string(st.st_rdev));
    }
    ::closedir(dir);
    std::sort(nodes.begin(), nodes.end());
    std::string print;
    for (const std::string& node : nodes)
        print += node + '\n';
    // A folder without hidraw nodes gives an empty string rather than nothing, so it can still
    // match a cached list.
    return print;
}

}  // namespace korvel::link
