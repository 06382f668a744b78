#pragma once
#include <QString>

namespace bv {

class Dataset;

// What a post of `ds` says when the row it updates is gone (another workstation deleted it): the
// update matched nothing, which is a refusal, never a save. Without one, a general message.
void setVanishedRowMessage(Dataset& ds, const QString& message);

}  // namespace bv
