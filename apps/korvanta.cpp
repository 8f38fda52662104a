// The Korvanta app: starts at the store front's host scene "Mobile".
#include "AppScripts/AppScriptComponents.h"
#include "Host/PlayerProgram.h"

// Its window takes the layout's portrait shape.
int main(int argc, char** argv) {
    return Render::RunPlayerProgram(argc, argv, "korvanta", "Mobile", KORV_DEFAULT_CONTENT_DIR,
                                    AppScripts::RegisterAppScriptComponents, /*windowFromLayout=*/true);
}
