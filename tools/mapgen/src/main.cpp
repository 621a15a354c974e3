// Build-time tool: writes the map pictures, the map screen's panel and the flag sheet into the
// game directory from the committed source pictures.
//
//   mapgen <source data folder> <game directory>

#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <string>

#include "maps.h"
#include "panel.h"
#include "picture.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source data folder> <game directory>\n", argv[0]);
        return 2;
    }
    const std::string data = argv[1];
    const std::string game = argv[2];
    ::umask(022);  // the game directory is read by every user of an installed copy
    try {
        for (const char* view : {"10", "1", "2", "3", "4", "5", "6"}) {
            const mapgen::Picture classes = mapgen::ReadPng(data + "/k" + view + ".png");
            mapgen::WriteBmp(game + "/SLI/SCR/K" + view + ".BMP", mapgen::PaintMap(classes));
        }
        const mapgen::Picture panel = mapgen::PaintPanel();
        mapgen::WriteBmp(game + "/SLI/SCR/K00.BMP", panel);
        mapgen::WriteBmp(game + "/SLI/SCR/LABEL/lamV2L.BMP", mapgen::PaintTitle(panel));
        mapgen::WriteBmp(game + "/SLI/IL/MR_ZAS.BMP", mapgen::ReadPng(data + "/flags.png"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mapgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
