# The panel pictures and the logo, compiled at build time from their text art.
file(GLOB Q93_PICT_ART CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/pictures/*.txt)
set(out ${Q93_GEN}/pictures.cpp)
add_custom_command(OUTPUT ${out}
  COMMAND mkpict ${out} ${Q93_PICT_ART}
  DEPENDS mkpict ${Q93_PICT_ART}
  COMMENT "Panel pictures")
target_sources(q93_graphics PRIVATE ${out})
