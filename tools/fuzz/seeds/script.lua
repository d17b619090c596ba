return {
  width = 2, height = 1, tilewidth = 32, tileheight = 32, backgroundcolor = {1, 2, 3}, properties = {["a"] = "b" .. 1},
  tilesets = {{image = "tiles.png", imagewidth = 64, imageheight = 32, tilewidth = 16, tileheight = 16,
               tiles = {{id = 0, properties = {["props:n"] = 1.5}}}}},
  layers = {
    {type = "tilelayer", name = "a", width = 2, height = 1, encoding = "lua", data = {1, 2}},
    {type = "objectgroup", objects = {{shape = "ellipse", x = 1, y = 2, width = 3, height = 4}}}
  }
}
