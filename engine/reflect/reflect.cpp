/*
 * Dumps an object through its type's field table, inherited fields included.
 */
#include "reflect/reflect.h"

namespace eng {

json DumpFields(const Reflected& obj) {
    json out = json::object();
    for (auto& f : obj.type().fields) out[f->name] = f->Dump(obj);
    return out;
}

}  // namespace eng
