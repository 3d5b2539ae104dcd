-- Question categories. Names are distinct and hold no single quote, because the
-- category customisation window looks a category up by its name.
INSERT INTO Categories ([Index], CatName) VALUES (1, 'Network Models and Fundamentals');
INSERT INTO Categories ([Index], CatName) VALUES (2, 'IPv4 Addressing and Subnetting');
INSERT INTO Categories ([Index], CatName) VALUES (3, 'Switching and VLANs');
INSERT INTO Categories ([Index], CatName) VALUES (4, 'IP Routing');
INSERT INTO Categories ([Index], CatName) VALUES (5, 'WAN Technologies');
INSERT INTO Categories ([Index], CatName) VALUES (6, 'Network Security');
INSERT INTO Categories ([Index], CatName) VALUES (7, 'IPv6');
