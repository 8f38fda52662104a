#pragma once
// Registers the job kinds with the job factory.
namespace Render {

class ZoJobKinds {
public:
    // Idempotent.
    static void RegisterAll();
};

}  // namespace Render
