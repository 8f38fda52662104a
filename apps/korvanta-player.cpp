// The stand-alone story player: starts at the host scene "Render".
#include "Host/PlayerProgram.h"

int main(int argc, char** argv) {
    return Render::RunPlayerProgram(argc, argv, "korvanta-player", "Render", KORV_DEFAULT_CONTENT_DIR);
}
