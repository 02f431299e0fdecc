# The read-out font's glyph tables, one for each panel scale (11 pixels per
# em times the scale, 1x to 3x in quarters): "<pixels per em> <C++ name>
# <file in gui/>". The widget layer compiles the files, the small_font_glyphs
# target regenerates them and glyph_table_tests checks them against the
# generator.
set(OSCINDA_SMALL_FONT_TABLES
  "11 kSmallFontGlyphs small_font_glyphs.cpp"
  "13.75 kSmallFontGlyphs1_25x small_font_glyphs_1_25x.cpp"
  "16.5 kSmallFontGlyphs1_5x small_font_glyphs_1_5x.cpp"
  "19.25 kSmallFontGlyphs1_75x small_font_glyphs_1_75x.cpp"
  "22 kSmallFontGlyphs2x small_font_glyphs_2x.cpp"
  "24.75 kSmallFontGlyphs2_25x small_font_glyphs_2_25x.cpp"
  "27.5 kSmallFontGlyphs2_5x small_font_glyphs_2_5x.cpp"
  "30.25 kSmallFontGlyphs2_75x small_font_glyphs_2_75x.cpp"
  "33 kSmallFontGlyphs3x small_font_glyphs_3x.cpp")

# oscinda_small_font_table(entry size_var name_var file_var): the three
# fields of one entry.
function(oscinda_small_font_table entry size_var name_var file_var)
  string(REPLACE " " ";" fields "${entry}")
  list(GET fields 0 size)
  list(GET fields 1 name)
  list(GET fields 2 file)
  set(${size_var} ${size} PARENT_SCOPE)
  set(${name_var} ${name} PARENT_SCOPE)
  set(${file_var} ${file} PARENT_SCOPE)
endfunction()
