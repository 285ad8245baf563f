// The option buttons' table with a program more than its entries: it must not compile.
#include "app/View.h"

constexpr dxfsxf::OnePer<dxfsxf::ControlId, dxfsxf::kTargetPrograms.size() + 1> kOneShort{dxfsxf::ControlId::Option1_0,
                                                                                          dxfsxf::ControlId::Option1_1};

int main() { return kOneShort[0] == dxfsxf::ControlId::Option1_0 ? 0 : 1; }
