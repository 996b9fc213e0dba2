# The four font tables, compiled at build time from their text art.
foreach(font SYSTEM SMALL LARGE SYMBOL)
  set(art ${CMAKE_CURRENT_SOURCE_DIR}/fonts/${font}.txt)
  set(out ${Q93_GEN}/font_${font}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND mkfont ${font} ${art} ${out}
    DEPENDS mkfont ${art}
    COMMENT "Font ${font}")
  target_sources(q93_graphics PRIVATE ${out})
endforeach()
