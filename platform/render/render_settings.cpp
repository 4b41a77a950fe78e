/*
 * Ties the sky and fog members to their reflected names, which match the member names letter for
 * letter.
 */
#include "platform/render/render_settings.h"

namespace wm {

void RenderSettings::Reflect(TypeInfo<RenderSettings>& t) {
  t.Field("skyTopColor", &RenderSettings::skyTopColor)
      .Field("skyHorizonColor", &RenderSettings::skyHorizonColor)
      .Field("fogColor", &RenderSettings::fogColor)
      .Field("fogStart", &RenderSettings::fogStart)
      .Field("fogEnd", &RenderSettings::fogEnd);
}

}  // namespace wm
