// Writes the packaged server lists from their readable form at build time:
//
//     make_server_lists SETTINGS.json server_lists.json OUTPUT_FOLDER
//
// Each member of the readable file named after a list file ("GameHall.hsl", "Download.hsl")
// is an array of servers {id, name, host, port, agent_group}; the list is enciphered with the
// list key of the settings, so that no key sits in the code or the repository's lists.
#include "Classes/hall/core/ServerLists.h"
#include "common/config/Settings.h"

#include <json/json.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace {

_tagSERVER serverOf(const Json::Value& entry) {
    _tagSERVER server{};
    server.nServerID = entry.get("id", 0).asInt();
    server.nPort = entry.get("port", 0).asInt();
    server.nAgentGroup = entry.get("agent_group", ServerLists::kDefaultAgentGroup).asInt();
    std::string name = entry.get("name", "").asString(), host = entry.get("host", "").asString();
    std::strncpy(server.szName, name.c_str(), sizeof server.szName - 1);
    std::strncpy(server.szServerIP, host.c_str(), sizeof server.szServerIP - 1);
    return server;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_server_lists SETTINGS.json server_lists.json OUTPUT_FOLDER\n";
        return 2;
    }
    if (!Settings::shared().loadFile(argv[1])) {
        std::cerr << "make_server_lists: the settings " << argv[1] << " cannot be read\n";
        return 1;
    }
    std::ifstream in(argv[2]);
    Json::Value lists;
    Json::CharReaderBuilder reader;
    std::string errors;
    if (!in || !Json::parseFromStream(reader, in, &lists, &errors) || !lists.isObject()) {
        std::cerr << "make_server_lists: " << argv[2] << " is no JSON object: " << errors << "\n";
        return 1;
    }
    for (const char* file : {ServerLists::kHallFile, ServerLists::kDownloadFile}) {
        std::vector<_tagSERVER> servers;
        for (const Json::Value& entry : lists[file]) servers.push_back(serverOf(entry));
        std::vector<unsigned char> bytes =
            ServerLists::encode(static_cast<int>(servers.size()), servers.data());
        if (bytes.empty()) {
            std::cerr << "make_server_lists: the settings hold no \"" << ServerLists::kKeySetting
                      << "\" of 128 bytes\n";
            return 1;
        }
        std::ofstream out(std::string(argv[3]) + "/" + file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "make_server_lists: " << file << " cannot be written\n";
            return 1;
        }
    }
    return 0;
}
