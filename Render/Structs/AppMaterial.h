/*
 * Nests plain data structs from the material down to its skeleton and files, each describing its
 * members through a static table.
 */
#pragma once
// Metadata of one uploaded material, found by its path.
#include "Render/Structs/GameAnimation.h"

namespace Render {

struct Skeleton {
    OptStr hash;
    OptStr spine;
    // Numbers start at 0, so a skeleton without stored values has no size.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static const Fields::Table<Skeleton>& Fields();
};

struct AppMaterialUploadMetaFile {
    OptStr path;

    static const Fields::Table<AppMaterialUploadMetaFile>& Fields();
};

struct AppMaterialUploadMeta {
    OptStr configType;
    GameAnimation config;
    // A list can be null as well as empty, so test it before use.
    List<std::string> animations;
    List<std::string> skins;
    Skeleton skeleton;
    List<AppMaterialUploadMetaFile> files;

    static const Fields::Table<AppMaterialUploadMeta>& Fields();
};

struct AppMaterialUpload {
    OptStr path;
    AppMaterialUploadMeta meta;

    static const Fields::Table<AppMaterialUpload>& Fields();
};

struct AppMaterial {
    AppMaterialUpload upload;

    static const Fields::Table<AppMaterial>& Fields();
};

}  // namespace Render
