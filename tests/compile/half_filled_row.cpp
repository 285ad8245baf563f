// A program's row that names a first version for one kind only: it must not compile.
#include "app/TargetProgram.h"

constexpr dxfsxf::TargetProgram kHalfFilled{"verdal", "verdal.exe", {0.0f}};

int main() { return kHalfFilled.registersFrom[0] ? 0 : 1; }
