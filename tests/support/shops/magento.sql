-- The Magento 2 Open Source tables the Magento synchroniser's check, transfer, picture upload,
-- zero-stock disabling and resets read or write (the full reset empties the quote, sales, price
-- rule, review, comparison, bundle and link tables too; the customers are there to stay), with the column definitions, keys, foreign
-- keys and defaults of the modules' db_schema.xml, in InnoDB and utf8mb3 (the character set Magento's
-- declarative schema gives its tables: a 4-byte character is refused), and the rows a fresh
-- install has that the synchroniser looks up: the entity types and their default attribute sets,
-- the category and product attributes by code, the admin and base websites, stores and store
-- groups, the root and default categories, the customer groups, the tax classes and the default
-- stock. A fresh install has no `size` attribute: the check creates it.
-- Table names carry no prefix.

CREATE TABLE store_website (
  website_id smallint(5) unsigned NOT NULL AUTO_INCREMENT,
  code varchar(32) DEFAULT NULL,
  name varchar(64) DEFAULT NULL,
  sort_order smallint(5) unsigned NOT NULL DEFAULT 0,
  default_group_id smallint(5) unsigned NOT NULL DEFAULT 0,
  is_default smallint(5) unsigned DEFAULT 0,
  PRIMARY KEY (website_id),
  UNIQUE KEY STORE_WEBSITE_CODE (code),
  KEY STORE_WEBSITE_SORT_ORDER (sort_order),
  KEY STORE_WEBSITE_DEFAULT_GROUP_ID (default_group_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE store_group (
  group_id smallint(5) unsigned NOT NULL AUTO_INCREMENT,
  website_id smallint(5) unsigned NOT NULL DEFAULT 0,
  name varchar(255) NOT NULL,
  root_category_id int(10) unsigned NOT NULL DEFAULT 0,
  default_store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  code varchar(32) DEFAULT NULL,
  PRIMARY KEY (group_id),
  UNIQUE KEY STORE_GROUP_CODE (code),
  KEY STORE_GROUP_WEBSITE_ID (website_id),
  KEY STORE_GROUP_DEFAULT_STORE_ID (default_store_id),
  CONSTRAINT STORE_GROUP_WEBSITE_ID_STORE_WEBSITE_WEBSITE_ID FOREIGN KEY (website_id) REFERENCES store_website (website_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE store (
  store_id smallint(5) unsigned NOT NULL AUTO_INCREMENT,
  code varchar(32) DEFAULT NULL,
  website_id smallint(5) unsigned NOT NULL DEFAULT 0,
  group_id smallint(5) unsigned NOT NULL DEFAULT 0,
  name varchar(255) NOT NULL,
  sort_order smallint(5) unsigned NOT NULL DEFAULT 0,
  is_active smallint(5) unsigned NOT NULL DEFAULT 0,
  PRIMARY KEY (store_id),
  UNIQUE KEY STORE_CODE (code),
  KEY STORE_WEBSITE_ID (website_id),
  KEY STORE_IS_ACTIVE_SORT_ORDER (is_active, sort_order),
  KEY STORE_GROUP_ID (group_id),
  CONSTRAINT STORE_GROUP_ID_STORE_GROUP_GROUP_ID FOREIGN KEY (group_id) REFERENCES store_group (group_id) ON DELETE CASCADE,
  CONSTRAINT STORE_WEBSITE_ID_STORE_WEBSITE_WEBSITE_ID FOREIGN KEY (website_id) REFERENCES store_website (website_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE customer_group (
  customer_group_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  customer_group_code varchar(32) NOT NULL,
  tax_class_id int(10) unsigned NOT NULL DEFAULT 0,
  PRIMARY KEY (customer_group_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE eav_entity_type (
  entity_type_id smallint(5) unsigned NOT NULL AUTO_INCREMENT,
  entity_type_code varchar(50) NOT NULL,
  entity_model varchar(255) NOT NULL,
  attribute_model varchar(255) DEFAULT NULL,
  entity_table varchar(255) DEFAULT NULL,
  value_table_prefix varchar(255) DEFAULT NULL,
  entity_id_field varchar(255) DEFAULT NULL,
  is_data_sharing smallint(5) unsigned NOT NULL DEFAULT 1,
  data_sharing_key varchar(100) DEFAULT 'default',
  default_attribute_set_id smallint(5) unsigned NOT NULL DEFAULT 0,
  increment_model varchar(255) DEFAULT NULL,
  increment_per_store smallint(5) unsigned NOT NULL DEFAULT 0,
  increment_pad_length smallint(5) unsigned NOT NULL DEFAULT 8,
  increment_pad_char varchar(1) NOT NULL DEFAULT '0',
  additional_attribute_table varchar(255) DEFAULT NULL,
  entity_attribute_collection varchar(255) DEFAULT NULL,
  PRIMARY KEY (entity_type_id),
  KEY EAV_ENTITY_TYPE_ENTITY_TYPE_CODE (entity_type_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE eav_attribute_set (
  attribute_set_id smallint(5) unsigned NOT NULL AUTO_INCREMENT,
  entity_type_id smallint(5) unsigned NOT NULL DEFAULT 0,
  attribute_set_name varchar(255) DEFAULT NULL,
  sort_order smallint(6) NOT NULL DEFAULT 0,
  PRIMARY KEY (attribute_set_id),
  UNIQUE KEY EAV_ATTRIBUTE_SET_ENTITY_TYPE_ID_ATTRIBUTE_SET_NAME (entity_type_id, attribute_set_name),
  KEY EAV_ATTRIBUTE_SET_ENTITY_TYPE_ID_SORT_ORDER (entity_type_id, sort_order),
  CONSTRAINT EAV_ATTRIBUTE_SET_ENTITY_TYPE_ID_EAV_ENTITY_TYPE_ENTITY_TYPE_ID FOREIGN KEY (entity_type_id) REFERENCES eav_entity_type (entity_type_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE eav_attribute (
  attribute_id smallint(5) unsigned NOT NULL AUTO_INCREMENT,
  entity_type_id smallint(5) unsigned NOT NULL DEFAULT 0,
  attribute_code varchar(255) NOT NULL,
  attribute_model varchar(255) DEFAULT NULL,
  backend_model varchar(255) DEFAULT NULL,
  backend_type varchar(8) NOT NULL DEFAULT 'static',
  backend_table varchar(255) DEFAULT NULL,
  frontend_model varchar(255) DEFAULT NULL,
  frontend_input varchar(50) DEFAULT NULL,
  frontend_label varchar(255) DEFAULT NULL,
  frontend_class varchar(255) DEFAULT NULL,
  source_model varchar(255) DEFAULT NULL,
  is_required smallint(5) unsigned NOT NULL DEFAULT 0,
  is_user_defined smallint(5) unsigned NOT NULL DEFAULT 0,
  default_value text DEFAULT NULL,
  is_unique smallint(5) unsigned NOT NULL DEFAULT 0,
  note varchar(255) DEFAULT NULL,
  PRIMARY KEY (attribute_id),
  UNIQUE KEY EAV_ATTRIBUTE_ENTITY_TYPE_ID_ATTRIBUTE_CODE (entity_type_id, attribute_code),
  KEY EAV_ATTRIBUTE_FRONTEND_INPUT_ENTITY_TYPE_ID_IS_USER_DEFINED (frontend_input, entity_type_id, is_user_defined),
  CONSTRAINT EAV_ATTRIBUTE_ENTITY_TYPE_ID_EAV_ENTITY_TYPE_ENTITY_TYPE_ID FOREIGN KEY (entity_type_id) REFERENCES eav_entity_type (entity_type_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE eav_attribute_label (
  attribute_label_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  attribute_id smallint(5) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  value varchar(255) DEFAULT NULL,
  PRIMARY KEY (attribute_label_id),
  KEY EAV_ATTRIBUTE_LABEL_STORE_ID (store_id),
  KEY EAV_ATTRIBUTE_LABEL_ATTRIBUTE_ID_STORE_ID (attribute_id, store_id),
  CONSTRAINT EAV_ATTRIBUTE_LABEL_ATTRIBUTE_ID_EAV_ATTRIBUTE_ATTRIBUTE_ID FOREIGN KEY (attribute_id) REFERENCES eav_attribute (attribute_id) ON DELETE CASCADE,
  CONSTRAINT EAV_ATTRIBUTE_LABEL_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE eav_attribute_option (
  option_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  attribute_id smallint(5) unsigned NOT NULL DEFAULT 0,
  sort_order smallint(5) unsigned NOT NULL DEFAULT 0,
  PRIMARY KEY (option_id),
  KEY EAV_ATTRIBUTE_OPTION_ATTRIBUTE_ID (attribute_id),
  CONSTRAINT EAV_ATTRIBUTE_OPTION_ATTRIBUTE_ID_EAV_ATTRIBUTE_ATTRIBUTE_ID FOREIGN KEY (attribute_id) REFERENCES eav_attribute (attribute_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE eav_attribute_option_value (
  value_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  option_id int(10) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  value varchar(255) DEFAULT NULL,
  PRIMARY KEY (value_id),
  KEY EAV_ATTRIBUTE_OPTION_VALUE_OPTION_ID (option_id),
  KEY EAV_ATTRIBUTE_OPTION_VALUE_STORE_ID (store_id),
  CONSTRAINT EAV_ATTR_OPT_VAL_OPT_ID_EAV_ATTR_OPT_OPT_ID FOREIGN KEY (option_id) REFERENCES eav_attribute_option (option_id) ON DELETE CASCADE,
  CONSTRAINT EAV_ATTRIBUTE_OPTION_VALUE_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

-- Attribute sets' groups and the attributes each set shows
CREATE TABLE eav_attribute_group (
  attribute_group_id smallint(5) unsigned NOT NULL AUTO_INCREMENT,
  attribute_set_id smallint(5) unsigned NOT NULL DEFAULT 0,
  attribute_group_name varchar(255) DEFAULT NULL,
  sort_order smallint(6) NOT NULL DEFAULT 0,
  default_id smallint(5) unsigned DEFAULT 0,
  attribute_group_code varchar(255) NOT NULL,
  tab_group_code varchar(255) DEFAULT NULL,
  PRIMARY KEY (attribute_group_id),
  UNIQUE KEY EAV_ATTRIBUTE_GROUP_ATTRIBUTE_SET_ID_ATTRIBUTE_GROUP_CODE (attribute_set_id, attribute_group_code),
  UNIQUE KEY EAV_ATTRIBUTE_GROUP_ATTRIBUTE_SET_ID_ATTRIBUTE_GROUP_NAME (attribute_set_id, attribute_group_name),
  KEY EAV_ATTRIBUTE_GROUP_ATTRIBUTE_SET_ID_SORT_ORDER (attribute_set_id, sort_order),
  CONSTRAINT EAV_ATTR_GROUP_ATTR_SET_ID_EAV_ATTR_SET_ATTR_SET_ID FOREIGN KEY (attribute_set_id) REFERENCES eav_attribute_set (attribute_set_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE eav_entity_attribute (
  entity_attribute_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  entity_type_id smallint(5) unsigned NOT NULL DEFAULT 0,
  attribute_set_id smallint(5) unsigned NOT NULL DEFAULT 0,
  attribute_group_id smallint(5) unsigned NOT NULL DEFAULT 0,
  attribute_id smallint(5) unsigned NOT NULL DEFAULT 0,
  sort_order smallint(6) NOT NULL DEFAULT 0,
  PRIMARY KEY (entity_attribute_id),
  UNIQUE KEY EAV_ENTITY_ATTRIBUTE_ATTRIBUTE_SET_ID_ATTRIBUTE_ID (attribute_set_id, attribute_id),
  UNIQUE KEY EAV_ENTITY_ATTRIBUTE_ATTRIBUTE_GROUP_ID_ATTRIBUTE_ID (attribute_group_id, attribute_id),
  KEY EAV_ENTITY_ATTRIBUTE_ATTRIBUTE_SET_ID_SORT_ORDER (attribute_set_id, sort_order),
  KEY EAV_ENTITY_ATTRIBUTE_ATTRIBUTE_ID (attribute_id),
  CONSTRAINT EAV_ENTITY_ATTRIBUTE_ATTRIBUTE_ID_EAV_ATTRIBUTE_ATTRIBUTE_ID FOREIGN KEY (attribute_id) REFERENCES eav_attribute (attribute_id) ON DELETE CASCADE,
  CONSTRAINT EAV_ENTT_ATTR_ATTR_GROUP_ID_EAV_ATTR_GROUP_ATTR_GROUP_ID FOREIGN KEY (attribute_group_id) REFERENCES eav_attribute_group (attribute_group_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

-- Indexer module: each indexer's state ("invalid" makes the shop's cron rebuild it) and, for the
-- indexers that run on schedule, their change-log's state
CREATE TABLE indexer_state (
  state_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  indexer_id varchar(255) DEFAULT NULL,
  status varchar(16) DEFAULT 'invalid',
  updated datetime DEFAULT NULL,
  hash_config varchar(32) NOT NULL,
  PRIMARY KEY (state_id),
  KEY INDEXER_STATE_INDEXER_ID (indexer_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE mview_state (
  state_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  view_id varchar(255) DEFAULT NULL,
  mode varchar(16) DEFAULT 'disabled',
  status varchar(16) DEFAULT 'idle',
  updated datetime DEFAULT NULL,
  version_id int(10) unsigned DEFAULT NULL,
  PRIMARY KEY (state_id),
  KEY MVIEW_STATE_VIEW_ID (view_id),
  KEY MVIEW_STATE_MODE (mode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

-- Inventory module: the sources and their quantity of each sku
CREATE TABLE inventory_source (
  source_code varchar(255) NOT NULL,
  name varchar(255) NOT NULL,
  enabled smallint(5) unsigned NOT NULL DEFAULT 1,
  description text DEFAULT NULL,
  latitude decimal(8,6) DEFAULT NULL,
  longitude decimal(9,6) DEFAULT NULL,
  country_id varchar(2) NOT NULL,
  region_id int(10) unsigned DEFAULT NULL,
  region varchar(255) DEFAULT NULL,
  city varchar(255) DEFAULT NULL,
  street varchar(255) DEFAULT NULL,
  postcode varchar(255) NOT NULL,
  contact_name varchar(255) DEFAULT NULL,
  email varchar(255) DEFAULT NULL,
  phone varchar(255) DEFAULT NULL,
  fax varchar(255) DEFAULT NULL,
  use_default_carrier_config smallint(5) unsigned NOT NULL DEFAULT 1,
  PRIMARY KEY (source_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE inventory_source_item (
  source_item_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  source_code varchar(255) NOT NULL,
  sku varchar(64) NOT NULL,
  quantity decimal(12,4) NOT NULL DEFAULT 0.0000,
  status smallint(5) unsigned NOT NULL DEFAULT 0,
  PRIMARY KEY (source_item_id),
  UNIQUE KEY INVENTORY_SOURCE_ITEM_SOURCE_CODE_SKU (source_code, sku),
  KEY INVENTORY_SOURCE_ITEM_SKU_SOURCE_CODE_QUANTITY (sku, source_code, quantity),
  CONSTRAINT INVENTORY_SOURCE_ITEM_SOURCE_CODE_INVENTORY_SOURCE_SOURCE_CODE FOREIGN KEY (source_code) REFERENCES inventory_source (source_code) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

-- Swatches module
CREATE TABLE eav_attribute_option_swatch (
  swatch_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  option_id int(10) unsigned NOT NULL,
  store_id smallint(5) unsigned NOT NULL,
  type smallint(5) unsigned NOT NULL,
  value varchar(255) DEFAULT NULL,
  PRIMARY KEY (swatch_id),
  UNIQUE KEY EAV_ATTRIBUTE_OPTION_SWATCH_STORE_ID_OPTION_ID (store_id, option_id),
  KEY EAV_ATTR_OPT_SWATCH_OPT_ID_EAV_ATTR_OPT_OPT_ID (option_id),
  CONSTRAINT EAV_ATTRIBUTE_OPTION_SWATCH_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE,
  CONSTRAINT EAV_ATTR_OPT_SWATCH_OPT_ID_EAV_ATTR_OPT_OPT_ID FOREIGN KEY (option_id) REFERENCES eav_attribute_option (option_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_eav_attribute (
  attribute_id smallint(5) unsigned NOT NULL,
  frontend_input_renderer varchar(255) DEFAULT NULL,
  is_global smallint(5) unsigned NOT NULL DEFAULT 1,
  is_visible smallint(5) unsigned NOT NULL DEFAULT 1,
  is_searchable smallint(5) unsigned NOT NULL DEFAULT 0,
  is_filterable smallint(5) unsigned NOT NULL DEFAULT 0,
  is_comparable smallint(5) unsigned NOT NULL DEFAULT 0,
  is_visible_on_front smallint(5) unsigned NOT NULL DEFAULT 0,
  is_html_allowed_on_front smallint(5) unsigned NOT NULL DEFAULT 0,
  is_used_for_price_rules smallint(5) unsigned NOT NULL DEFAULT 0,
  is_filterable_in_search smallint(5) unsigned NOT NULL DEFAULT 0,
  used_in_product_listing smallint(5) unsigned NOT NULL DEFAULT 0,
  used_for_sort_by smallint(5) unsigned NOT NULL DEFAULT 0,
  apply_to varchar(255) DEFAULT NULL,
  is_visible_in_advanced_search smallint(5) unsigned NOT NULL DEFAULT 0,
  position int(11) NOT NULL DEFAULT 0,
  is_wysiwyg_enabled smallint(5) unsigned NOT NULL DEFAULT 0,
  is_used_for_promo_rules smallint(5) unsigned NOT NULL DEFAULT 0,
  is_required_in_admin_store smallint(5) unsigned NOT NULL DEFAULT 0,
  is_used_in_grid smallint(5) unsigned NOT NULL DEFAULT 0,
  is_visible_in_grid smallint(5) unsigned NOT NULL DEFAULT 0,
  is_filterable_in_grid smallint(5) unsigned NOT NULL DEFAULT 0,
  search_weight float NOT NULL DEFAULT 1,
  additional_data text DEFAULT NULL,
  PRIMARY KEY (attribute_id),
  KEY CATALOG_EAV_ATTRIBUTE_USED_FOR_SORT_BY (used_for_sort_by),
  KEY CATALOG_EAV_ATTRIBUTE_USED_IN_PRODUCT_LISTING (used_in_product_listing),
  CONSTRAINT CATALOG_EAV_ATTRIBUTE_ATTRIBUTE_ID_EAV_ATTRIBUTE_ATTRIBUTE_ID FOREIGN KEY (attribute_id) REFERENCES eav_attribute (attribute_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_category_entity (
  entity_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  attribute_set_id smallint(5) unsigned NOT NULL DEFAULT 0,
  parent_id int(10) unsigned NOT NULL DEFAULT 0,
  created_at timestamp NOT NULL DEFAULT current_timestamp(),
  updated_at timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  path varchar(255) NOT NULL,
  position int(11) NOT NULL,
  level int(11) NOT NULL DEFAULT 0,
  children_count int(11) NOT NULL,
  PRIMARY KEY (entity_id),
  KEY CATALOG_CATEGORY_ENTITY_LEVEL (level),
  KEY CATALOG_CATEGORY_ENTITY_PATH (path)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_entity (
  entity_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  attribute_set_id smallint(5) unsigned NOT NULL DEFAULT 0,
  type_id varchar(32) NOT NULL DEFAULT 'simple',
  sku varchar(64) DEFAULT NULL,
  has_options smallint(6) NOT NULL DEFAULT 0,
  required_options smallint(5) unsigned NOT NULL DEFAULT 0,
  created_at timestamp NOT NULL DEFAULT current_timestamp(),
  updated_at timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  PRIMARY KEY (entity_id),
  KEY CATALOG_PRODUCT_ENTITY_ATTRIBUTE_SET_ID (attribute_set_id),
  KEY CATALOG_PRODUCT_ENTITY_SKU (sku)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_category_entity_datetime (
  value_id int(11) NOT NULL AUTO_INCREMENT,
  attribute_id smallint(5) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  entity_id int(10) unsigned NOT NULL DEFAULT 0,
  value datetime DEFAULT NULL,
  PRIMARY KEY (value_id),
  UNIQUE KEY CATALOG_CATEGORY_ENTITY_DATETIME_ENTITY_ID_ATTRIBUTE_ID_STORE_ID (entity_id, attribute_id, store_id),
  KEY CATALOG_CATEGORY_ENTITY_DATETIME_ENTITY_ID (entity_id),
  KEY CATALOG_CATEGORY_ENTITY_DATETIME_ATTRIBUTE_ID (attribute_id),
  KEY CATALOG_CATEGORY_ENTITY_DATETIME_STORE_ID (store_id),
  CONSTRAINT CAT_CTGR_ENTT_DATETIME_ATTR_ID FOREIGN KEY (attribute_id) REFERENCES eav_attribute (attribute_id) ON DELETE CASCADE,
  CONSTRAINT CAT_CTGR_ENTT_DATETIME_ENTT_ID FOREIGN KEY (entity_id) REFERENCES catalog_category_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CATALOG_CATEGORY_ENTITY_DATETIME_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_category_entity_decimal (
  value_id int(11) NOT NULL AUTO_INCREMENT,
  attribute_id smallint(5) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  entity_id int(10) unsigned NOT NULL DEFAULT 0,
  value decimal(12,4) DEFAULT NULL,
  PRIMARY KEY (value_id),
  UNIQUE KEY CATALOG_CATEGORY_ENTITY_DECIMAL_ENTITY_ID_ATTRIBUTE_ID_STORE_ID (entity_id, attribute_id, store_id),
  KEY CATALOG_CATEGORY_ENTITY_DECIMAL_ENTITY_ID (entity_id),
  KEY CATALOG_CATEGORY_ENTITY_DECIMAL_ATTRIBUTE_ID (attribute_id),
  KEY CATALOG_CATEGORY_ENTITY_DECIMAL_STORE_ID (store_id),
  CONSTRAINT CAT_CTGR_ENTT_DECIMAL_ATTR_ID FOREIGN KEY (attribute_id) REFERENCES eav_attribute (attribute_id) ON DELETE CASCADE,
  CONSTRAINT CAT_CTGR_ENTT_DECIMAL_ENTT_ID FOREIGN KEY (entity_id) REFERENCES catalog_category_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CATALOG_CATEGORY_ENTITY_DECIMAL_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_category_entity_int (
  value_id int(11) NOT NULL AUTO_INCREMENT,
  attribute_id smallint(5) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  entity_id int(10) unsigned NOT NULL DEFAULT 0,
  value int(11) DEFAULT NULL,
  PRIMARY KEY (value_id),
  UNIQUE KEY CATALOG_CATEGORY_ENTITY_INT_ENTITY_ID_ATTRIBUTE_ID_STORE_ID (entity_id, attribute_id, store_id),
  KEY CATALOG_CATEGORY_ENTITY_INT_ENTITY_ID (entity_id),
  KEY CATALOG_CATEGORY_ENTITY_INT_ATTRIBUTE_ID (attribute_id),
  KEY CATALOG_CATEGORY_ENTITY_INT_STORE_ID (store_id),
  CONSTRAINT CAT_CTGR_ENTT_INT_ATTR_ID FOREIGN KEY (attribute_id) REFERENCES eav_attribute (attribute_id) ON DELETE CASCADE,
  CONSTRAINT CAT_CTGR_ENTT_INT_ENTT_ID FOREIGN KEY (entity_id) REFERENCES catalog_category_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CATALOG_CATEGORY_ENTITY_INT_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_category_entity_text (
  value_id int(11) NOT NULL AUTO_INCREMENT,
  attribute_id smallint(5) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  entity_id int(10) unsigned NOT NULL DEFAULT 0,
  value text DEFAULT NULL,
  PRIMARY KEY (value_id),
  UNIQUE KEY CATALOG_CATEGORY_ENTITY_TEXT_ENTITY_ID_ATTRIBUTE_ID_STORE_ID (entity_id, attribute_id, store_id),
  KEY CATALOG_CATEGORY_ENTITY_TEXT_ENTITY_ID (entity_id),
  KEY CATALOG_CATEGORY_ENTITY_TEXT_ATTRIBUTE_ID (attribute_id),
  KEY CATALOG_CATEGORY_ENTITY_TEXT_STORE_ID (store_id),
  CONSTRAINT CAT_CTGR_ENTT_TEXT_ATTR_ID FOREIGN KEY (attribute_id) REFERENCES eav_attribute (attribute_id) ON DELETE CASCADE,
  CONSTRAINT CAT_CTGR_ENTT_TEXT_ENTT_ID FOREIGN KEY (entity_id) REFERENCES catalog_category_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CATALOG_CATEGORY_ENTITY_TEXT_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_category_entity_varchar (
  value_id int(11) NOT NULL AUTO_INCREMENT,
  attribute_id smallint(5) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  entity_id int(10) unsigned NOT NULL DEFAULT 0,
  value varchar(255) DEFAULT NULL,
  PRIMARY KEY (value_id),
  UNIQUE KEY CATALOG_CATEGORY_ENTITY_VARCHAR_ENTITY_ID_ATTRIBUTE_ID_STORE_ID (entity_id, attribute_id, store_id),
  KEY CATALOG_CATEGORY_ENTITY_VARCHAR_ENTITY_ID (entity_id),
  KEY CATALOG_CATEGORY_ENTITY_VARCHAR_ATTRIBUTE_ID (attribute_id),
  KEY CATALOG_CATEGORY_ENTITY_VARCHAR_STORE_ID (store_id),
  CONSTRAINT CAT_CTGR_ENTT_VARCHAR_ATTR_ID FOREIGN KEY (attribute_id) REFERENCES eav_attribute (attribute_id) ON DELETE CASCADE,
  CONSTRAINT CAT_CTGR_ENTT_VARCHAR_ENTT_ID FOREIGN KEY (entity_id) REFERENCES catalog_category_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CATALOG_CATEGORY_ENTITY_VARCHAR_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_entity_datetime (
  value_id int(11) NOT NULL AUTO_INCREMENT,
  attribute_id smallint(5) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  entity_id int(10) unsigned NOT NULL DEFAULT 0,
  value datetime DEFAULT NULL,
  PRIMARY KEY (value_id),
  UNIQUE KEY CATALOG_PRODUCT_ENTITY_DATETIME_ENTITY_ID_ATTRIBUTE_ID_STORE_ID (entity_id, attribute_id, store_id),
  KEY CATALOG_PRODUCT_ENTITY_DATETIME_ATTRIBUTE_ID (attribute_id),
  KEY CATALOG_PRODUCT_ENTITY_DATETIME_STORE_ID (store_id),
  CONSTRAINT CAT_PRD_ENTT_DATETIME_ATTR_ID FOREIGN KEY (attribute_id) REFERENCES eav_attribute (attribute_id) ON DELETE CASCADE,
  CONSTRAINT CAT_PRD_ENTT_DATETIME_ENTT_ID FOREIGN KEY (entity_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CATALOG_PRODUCT_ENTITY_DATETIME_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_entity_decimal (
  value_id int(11) NOT NULL AUTO_INCREMENT,
  attribute_id smallint(5) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  entity_id int(10) unsigned NOT NULL DEFAULT 0,
  value decimal(12,4) DEFAULT NULL,
  PRIMARY KEY (value_id),
  UNIQUE KEY CATALOG_PRODUCT_ENTITY_DECIMAL_ENTITY_ID_ATTRIBUTE_ID_STORE_ID (entity_id, attribute_id, store_id),
  KEY CATALOG_PRODUCT_ENTITY_DECIMAL_ATTRIBUTE_ID (attribute_id),
  KEY CATALOG_PRODUCT_ENTITY_DECIMAL_STORE_ID (store_id),
  CONSTRAINT CAT_PRD_ENTT_DECIMAL_ATTR_ID FOREIGN KEY (attribute_id) REFERENCES eav_attribute (attribute_id) ON DELETE CASCADE,
  CONSTRAINT CAT_PRD_ENTT_DECIMAL_ENTT_ID FOREIGN KEY (entity_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CATALOG_PRODUCT_ENTITY_DECIMAL_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_entity_int (
  value_id int(11) NOT NULL AUTO_INCREMENT,
  attribute_id smallint(5) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  entity_id int(10) unsigned NOT NULL DEFAULT 0,
  value int(11) DEFAULT NULL,
  PRIMARY KEY (value_id),
  UNIQUE KEY CATALOG_PRODUCT_ENTITY_INT_ENTITY_ID_ATTRIBUTE_ID_STORE_ID (entity_id, attribute_id, store_id),
  KEY CATALOG_PRODUCT_ENTITY_INT_ATTRIBUTE_ID (attribute_id),
  KEY CATALOG_PRODUCT_ENTITY_INT_STORE_ID (store_id),
  CONSTRAINT CAT_PRD_ENTT_INT_ATTR_ID FOREIGN KEY (attribute_id) REFERENCES eav_attribute (attribute_id) ON DELETE CASCADE,
  CONSTRAINT CAT_PRD_ENTT_INT_ENTT_ID FOREIGN KEY (entity_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CATALOG_PRODUCT_ENTITY_INT_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_entity_text (
  value_id int(11) NOT NULL AUTO_INCREMENT,
  attribute_id smallint(5) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  entity_id int(10) unsigned NOT NULL DEFAULT 0,
  value text DEFAULT NULL,
  PRIMARY KEY (value_id),
  UNIQUE KEY CATALOG_PRODUCT_ENTITY_TEXT_ENTITY_ID_ATTRIBUTE_ID_STORE_ID (entity_id, attribute_id, store_id),
  KEY CATALOG_PRODUCT_ENTITY_TEXT_ATTRIBUTE_ID (attribute_id),
  KEY CATALOG_PRODUCT_ENTITY_TEXT_STORE_ID (store_id),
  CONSTRAINT CAT_PRD_ENTT_TEXT_ATTR_ID FOREIGN KEY (attribute_id) REFERENCES eav_attribute (attribute_id) ON DELETE CASCADE,
  CONSTRAINT CAT_PRD_ENTT_TEXT_ENTT_ID FOREIGN KEY (entity_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CATALOG_PRODUCT_ENTITY_TEXT_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_entity_varchar (
  value_id int(11) NOT NULL AUTO_INCREMENT,
  attribute_id smallint(5) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  entity_id int(10) unsigned NOT NULL DEFAULT 0,
  value varchar(255) DEFAULT NULL,
  PRIMARY KEY (value_id),
  UNIQUE KEY CATALOG_PRODUCT_ENTITY_VARCHAR_ENTITY_ID_ATTRIBUTE_ID_STORE_ID (entity_id, attribute_id, store_id),
  KEY CATALOG_PRODUCT_ENTITY_VARCHAR_ATTRIBUTE_ID (attribute_id),
  KEY CATALOG_PRODUCT_ENTITY_VARCHAR_STORE_ID (store_id),
  CONSTRAINT CAT_PRD_ENTT_VARCHAR_ATTR_ID FOREIGN KEY (attribute_id) REFERENCES eav_attribute (attribute_id) ON DELETE CASCADE,
  CONSTRAINT CAT_PRD_ENTT_VARCHAR_ENTT_ID FOREIGN KEY (entity_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CATALOG_PRODUCT_ENTITY_VARCHAR_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_entity_gallery (
  value_id int(11) NOT NULL AUTO_INCREMENT,
  attribute_id smallint(5) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  entity_id int(10) unsigned NOT NULL DEFAULT 0,
  position int(11) NOT NULL DEFAULT 0,
  value varchar(255) DEFAULT NULL,
  PRIMARY KEY (value_id),
  UNIQUE KEY CATALOG_PRODUCT_ENTITY_GALLERY_ENTITY_ID_ATTRIBUTE_ID_STORE_ID (entity_id, attribute_id, store_id),
  KEY CATALOG_PRODUCT_ENTITY_GALLERY_ENTITY_ID (entity_id),
  KEY CATALOG_PRODUCT_ENTITY_GALLERY_ATTRIBUTE_ID (attribute_id),
  KEY CATALOG_PRODUCT_ENTITY_GALLERY_STORE_ID (store_id),
  CONSTRAINT CAT_PRD_ENTT_GLR_ATTR_ID_EAV_ATTR_ATTR_ID FOREIGN KEY (attribute_id) REFERENCES eav_attribute (attribute_id) ON DELETE CASCADE,
  CONSTRAINT CAT_PRD_ENTT_GLR_ENTT_ID_CAT_PRD_ENTT_ENTT_ID FOREIGN KEY (entity_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CATALOG_PRODUCT_ENTITY_GALLERY_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_entity_media_gallery (
  value_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  attribute_id smallint(5) unsigned NOT NULL DEFAULT 0,
  value varchar(255) DEFAULT NULL,
  media_type varchar(32) NOT NULL DEFAULT 'image',
  disabled smallint(5) unsigned NOT NULL DEFAULT 0,
  PRIMARY KEY (value_id),
  KEY CATALOG_PRODUCT_ENTITY_MEDIA_GALLERY_ATTRIBUTE_ID (attribute_id),
  CONSTRAINT CAT_PRD_ENTT_MDA_GLR_ATTR_ID_EAV_ATTR_ATTR_ID FOREIGN KEY (attribute_id) REFERENCES eav_attribute (attribute_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_entity_media_gallery_value (
  value_id int(10) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  entity_id int(10) unsigned NOT NULL DEFAULT 0,
  label varchar(255) DEFAULT NULL,
  position int(10) unsigned DEFAULT NULL,
  disabled smallint(5) unsigned NOT NULL DEFAULT 0,
  record_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (record_id),
  KEY CATALOG_PRODUCT_ENTITY_MEDIA_GALLERY_VALUE_STORE_ID (store_id),
  KEY CATALOG_PRODUCT_ENTITY_MEDIA_GALLERY_VALUE_ENTITY_ID (entity_id),
  KEY CATALOG_PRODUCT_ENTITY_MEDIA_GALLERY_VALUE_VALUE_ID (value_id),
  CONSTRAINT CAT_PRD_ENTT_MDA_GLR_VAL_VAL_ID_CAT_PRD_ENTT_MDA_GLR_VAL_ID FOREIGN KEY (value_id) REFERENCES catalog_product_entity_media_gallery (value_id) ON DELETE CASCADE,
  CONSTRAINT CAT_PRD_ENTT_MDA_GLR_VAL_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE,
  CONSTRAINT CAT_PRD_ENTT_MDA_GLR_VAL_ENTT_ID_CAT_PRD_ENTT_ENTT_ID FOREIGN KEY (entity_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_entity_media_gallery_value_to_entity (
  value_id int(10) unsigned NOT NULL,
  entity_id int(10) unsigned NOT NULL,
  PRIMARY KEY (value_id, entity_id),
  KEY CAT_PRD_ENTT_MDA_GLR_VAL_TO_ENTT_ENTT_ID_CAT_PRD_ENTT_ENTT_ID (entity_id),
  CONSTRAINT FK_A6C6C8FAA386736921D3A7C4B50B1185 FOREIGN KEY (value_id) REFERENCES catalog_product_entity_media_gallery (value_id) ON DELETE CASCADE,
  CONSTRAINT CAT_PRD_ENTT_MDA_GLR_VAL_TO_ENTT_ENTT_ID_CAT_PRD_ENTT_ENTT_ID FOREIGN KEY (entity_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_category_product (
  entity_id int(11) NOT NULL AUTO_INCREMENT,
  category_id int(10) unsigned NOT NULL DEFAULT 0,
  product_id int(10) unsigned NOT NULL DEFAULT 0,
  position int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (entity_id, category_id, product_id),
  UNIQUE KEY CATALOG_CATEGORY_PRODUCT_CATEGORY_ID_PRODUCT_ID (category_id, product_id),
  KEY CATALOG_CATEGORY_PRODUCT_PRODUCT_ID (product_id),
  CONSTRAINT CAT_CTGR_PRD_PRD_ID_CAT_PRD_ENTT_ENTT_ID FOREIGN KEY (product_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CAT_CTGR_PRD_CTGR_ID_CAT_CTGR_ENTT_ENTT_ID FOREIGN KEY (category_id) REFERENCES catalog_category_entity (entity_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_category_product_index (
  category_id int(10) unsigned NOT NULL DEFAULT 0,
  product_id int(10) unsigned NOT NULL DEFAULT 0,
  position int(11) DEFAULT NULL,
  is_parent smallint(5) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  visibility smallint(5) unsigned NOT NULL,
  PRIMARY KEY (category_id, product_id, store_id),
  KEY CAT_CTGR_PRD_IDX_PRD_ID_STORE_ID_CTGR_ID_VISIBILITY (product_id, store_id, category_id, visibility),
  KEY CAT_CTGR_PRD_IDX_STORE_ID_CTGR_ID_VISIBILITY_IS_PARENT_POSITION (store_id, category_id, visibility, is_parent, position)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_website (
  product_id int(10) unsigned NOT NULL,
  website_id smallint(5) unsigned NOT NULL,
  PRIMARY KEY (product_id, website_id),
  KEY CATALOG_PRODUCT_WEBSITE_WEBSITE_ID (website_id),
  CONSTRAINT CATALOG_PRODUCT_WEBSITE_WEBSITE_ID_STORE_WEBSITE_WEBSITE_ID FOREIGN KEY (website_id) REFERENCES store_website (website_id) ON DELETE CASCADE,
  CONSTRAINT CAT_PRD_WS_PRD_ID_CAT_PRD_ENTT_ENTT_ID FOREIGN KEY (product_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_relation (
  parent_id int(10) unsigned NOT NULL,
  child_id int(10) unsigned NOT NULL,
  PRIMARY KEY (parent_id, child_id),
  KEY CATALOG_PRODUCT_RELATION_CHILD_ID (child_id),
  CONSTRAINT CAT_PRD_RELATION_CHILD_ID_CAT_PRD_ENTT_ENTT_ID FOREIGN KEY (child_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CAT_PRD_RELATION_PARENT_ID_CAT_PRD_ENTT_ENTT_ID FOREIGN KEY (parent_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

-- ConfigurableProduct module
CREATE TABLE catalog_product_super_attribute (
  product_super_attribute_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  product_id int(10) unsigned NOT NULL DEFAULT 0,
  attribute_id smallint(5) unsigned NOT NULL DEFAULT 0,
  position smallint(5) unsigned NOT NULL DEFAULT 0,
  PRIMARY KEY (product_super_attribute_id),
  UNIQUE KEY CATALOG_PRODUCT_SUPER_ATTRIBUTE_PRODUCT_ID_ATTRIBUTE_ID (product_id, attribute_id),
  CONSTRAINT CAT_PRD_SPR_ATTR_PRD_ID_CAT_PRD_ENTT_ENTT_ID FOREIGN KEY (product_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_super_attribute_label (
  value_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  product_super_attribute_id int(10) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  use_default smallint(5) unsigned DEFAULT 0,
  value varchar(255) DEFAULT NULL,
  PRIMARY KEY (value_id),
  UNIQUE KEY CAT_PRD_SPR_ATTR_LBL_PRD_SPR_ATTR_ID_STORE_ID (product_super_attribute_id, store_id),
  KEY CATALOG_PRODUCT_SUPER_ATTRIBUTE_LABEL_STORE_ID (store_id),
  CONSTRAINT CATALOG_PRODUCT_SUPER_ATTRIBUTE_LABEL_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE,
  CONSTRAINT FK_309442C4D5BC3E3F5B6AC39C6D9F9D83 FOREIGN KEY (product_super_attribute_id) REFERENCES catalog_product_super_attribute (product_super_attribute_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_super_link (
  link_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  product_id int(10) unsigned NOT NULL DEFAULT 0,
  parent_id int(10) unsigned NOT NULL DEFAULT 0,
  PRIMARY KEY (link_id),
  UNIQUE KEY CATALOG_PRODUCT_SUPER_LINK_PRODUCT_ID_PARENT_ID (product_id, parent_id),
  KEY CATALOG_PRODUCT_SUPER_LINK_PARENT_ID (parent_id),
  CONSTRAINT CAT_PRD_SPR_LNK_PRD_ID_CAT_PRD_ENTT_ENTT_ID FOREIGN KEY (product_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CAT_PRD_SPR_LNK_PARENT_ID_CAT_PRD_ENTT_ENTT_ID FOREIGN KEY (parent_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_index_eav (
  entity_id int(10) unsigned NOT NULL,
  attribute_id smallint(5) unsigned NOT NULL,
  store_id smallint(5) unsigned NOT NULL,
  value int(10) unsigned NOT NULL,
  source_id int(10) unsigned NOT NULL DEFAULT 0,
  PRIMARY KEY (entity_id, attribute_id, store_id, value, source_id),
  KEY CATALOG_PRODUCT_INDEX_EAV_ATTRIBUTE_ID (attribute_id),
  KEY CATALOG_PRODUCT_INDEX_EAV_STORE_ID (store_id),
  KEY CATALOG_PRODUCT_INDEX_EAV_VALUE (value)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_index_eav_idx (
  entity_id int(10) unsigned NOT NULL,
  attribute_id smallint(5) unsigned NOT NULL,
  store_id smallint(5) unsigned NOT NULL,
  value int(10) unsigned NOT NULL,
  source_id int(10) unsigned NOT NULL DEFAULT 0,
  PRIMARY KEY (entity_id, attribute_id, store_id, value, source_id),
  KEY CATALOG_PRODUCT_INDEX_EAV_IDX_ATTRIBUTE_ID (attribute_id),
  KEY CATALOG_PRODUCT_INDEX_EAV_IDX_STORE_ID (store_id),
  KEY CATALOG_PRODUCT_INDEX_EAV_IDX_VALUE (value)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_index_price (
  entity_id int(10) unsigned NOT NULL,
  customer_group_id int(10) unsigned NOT NULL,
  website_id smallint(5) unsigned NOT NULL,
  tax_class_id smallint(5) unsigned DEFAULT 0,
  price decimal(12,4) DEFAULT NULL,
  final_price decimal(12,4) DEFAULT NULL,
  min_price decimal(12,4) DEFAULT NULL,
  max_price decimal(12,4) DEFAULT NULL,
  tier_price decimal(12,4) DEFAULT NULL,
  PRIMARY KEY (entity_id, customer_group_id, website_id),
  KEY CATALOG_PRODUCT_INDEX_PRICE_CUSTOMER_GROUP_ID (customer_group_id),
  KEY CATALOG_PRODUCT_INDEX_PRICE_MIN_PRICE (min_price),
  KEY CAT_PRD_IDX_PRICE_WS_ID_CSTR_GROUP_ID_MIN_PRICE (website_id, customer_group_id, min_price)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_index_price_idx (
  entity_id int(10) unsigned NOT NULL,
  customer_group_id int(10) unsigned NOT NULL,
  website_id smallint(5) unsigned NOT NULL,
  tax_class_id smallint(5) unsigned DEFAULT 0,
  price decimal(12,4) DEFAULT NULL,
  final_price decimal(12,4) DEFAULT NULL,
  min_price decimal(12,4) DEFAULT NULL,
  max_price decimal(12,4) DEFAULT NULL,
  tier_price decimal(12,4) DEFAULT NULL,
  PRIMARY KEY (entity_id, customer_group_id, website_id),
  KEY CATALOG_PRODUCT_INDEX_PRICE_IDX_CUSTOMER_GROUP_ID (customer_group_id),
  KEY CATALOG_PRODUCT_INDEX_PRICE_IDX_WEBSITE_ID (website_id),
  KEY CATALOG_PRODUCT_INDEX_PRICE_IDX_MIN_PRICE (min_price)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

-- CatalogInventory module
CREATE TABLE cataloginventory_stock (
  stock_id smallint(5) unsigned NOT NULL AUTO_INCREMENT,
  website_id smallint(5) unsigned NOT NULL,
  stock_name varchar(255) DEFAULT NULL,
  PRIMARY KEY (stock_id),
  KEY CATALOGINVENTORY_STOCK_WEBSITE_ID (website_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE cataloginventory_stock_item (
  item_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  product_id int(10) unsigned NOT NULL DEFAULT 0,
  stock_id smallint(5) unsigned NOT NULL DEFAULT 0,
  qty decimal(12,4) DEFAULT NULL,
  min_qty decimal(12,4) NOT NULL DEFAULT 0.0000,
  use_config_min_qty smallint(5) unsigned NOT NULL DEFAULT 1,
  is_qty_decimal smallint(5) unsigned NOT NULL DEFAULT 0,
  backorders smallint(5) unsigned NOT NULL DEFAULT 0,
  use_config_backorders smallint(5) unsigned NOT NULL DEFAULT 1,
  min_sale_qty decimal(12,4) NOT NULL DEFAULT 1.0000,
  use_config_min_sale_qty smallint(5) unsigned NOT NULL DEFAULT 1,
  max_sale_qty decimal(12,4) NOT NULL DEFAULT 0.0000,
  use_config_max_sale_qty smallint(5) unsigned NOT NULL DEFAULT 1,
  is_in_stock smallint(5) unsigned NOT NULL DEFAULT 0,
  low_stock_date timestamp NULL DEFAULT NULL,
  notify_stock_qty decimal(12,4) DEFAULT NULL,
  use_config_notify_stock_qty smallint(5) unsigned NOT NULL DEFAULT 1,
  manage_stock smallint(5) unsigned NOT NULL DEFAULT 0,
  use_config_manage_stock smallint(5) unsigned NOT NULL DEFAULT 1,
  stock_status_changed_auto smallint(5) unsigned NOT NULL DEFAULT 0,
  use_config_qty_increments smallint(5) unsigned NOT NULL DEFAULT 1,
  qty_increments decimal(12,4) NOT NULL DEFAULT 0.0000,
  use_config_enable_qty_inc smallint(5) unsigned NOT NULL DEFAULT 1,
  enable_qty_increments smallint(5) unsigned NOT NULL DEFAULT 0,
  is_decimal_divided smallint(5) unsigned NOT NULL DEFAULT 0,
  website_id smallint(5) unsigned NOT NULL DEFAULT 0,
  PRIMARY KEY (item_id),
  UNIQUE KEY CATALOGINVENTORY_STOCK_ITEM_PRODUCT_ID_STOCK_ID (product_id, stock_id),
  KEY CATALOGINVENTORY_STOCK_ITEM_WEBSITE_ID (website_id),
  KEY CATALOGINVENTORY_STOCK_ITEM_WEBSITE_ID_PRODUCT_ID (website_id, product_id),
  KEY CATALOGINVENTORY_STOCK_ITEM_STOCK_ID (stock_id),
  CONSTRAINT CATINV_STOCK_ITEM_PRD_ID_CAT_PRD_ENTT_ENTT_ID FOREIGN KEY (product_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CATINV_STOCK_ITEM_STOCK_ID_CATINV_STOCK_STOCK_ID FOREIGN KEY (stock_id) REFERENCES cataloginventory_stock (stock_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE cataloginventory_stock_status (
  product_id int(10) unsigned NOT NULL,
  website_id smallint(5) unsigned NOT NULL,
  stock_id smallint(5) unsigned NOT NULL,
  qty decimal(12,4) NOT NULL DEFAULT 0.0000,
  stock_status smallint(5) unsigned NOT NULL,
  PRIMARY KEY (product_id, website_id, stock_id),
  KEY CATALOGINVENTORY_STOCK_STATUS_STOCK_ID (stock_id),
  KEY CATALOGINVENTORY_STOCK_STATUS_WEBSITE_ID (website_id),
  KEY CATALOGINVENTORY_STOCK_STATUS_STOCK_STATUS (stock_status)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE cataloginventory_stock_status_idx (
  product_id int(10) unsigned NOT NULL,
  website_id smallint(5) unsigned NOT NULL,
  stock_id smallint(5) unsigned NOT NULL,
  qty decimal(12,4) NOT NULL DEFAULT 0.0000,
  stock_status smallint(5) unsigned NOT NULL,
  PRIMARY KEY (product_id, website_id, stock_id),
  KEY CATALOGINVENTORY_STOCK_STATUS_IDX_STOCK_ID (stock_id),
  KEY CATALOGINVENTORY_STOCK_STATUS_IDX_WEBSITE_ID (website_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

-- UrlRewrite and CatalogUrlRewrite modules
CREATE TABLE url_rewrite (
  url_rewrite_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  entity_type varchar(32) NOT NULL,
  entity_id int(10) unsigned NOT NULL,
  request_path varchar(255) DEFAULT NULL,
  target_path varchar(255) DEFAULT NULL,
  redirect_type smallint(5) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL,
  description varchar(255) DEFAULT NULL,
  is_autogenerated smallint(5) unsigned NOT NULL DEFAULT 0,
  metadata varchar(255) DEFAULT NULL,
  PRIMARY KEY (url_rewrite_id),
  UNIQUE KEY URL_REWRITE_REQUEST_PATH_STORE_ID (request_path, store_id),
  KEY URL_REWRITE_TARGET_PATH (target_path),
  KEY URL_REWRITE_STORE_ID_ENTITY_ID (store_id, entity_id),
  KEY URL_REWRITE_ENTITY_ID (entity_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_url_rewrite_product_category (
  url_rewrite_id int(10) unsigned NOT NULL,
  category_id int(10) unsigned NOT NULL,
  product_id int(10) unsigned NOT NULL,
  PRIMARY KEY (url_rewrite_id),
  KEY CATALOG_URL_REWRITE_PRODUCT_CATEGORY_CATEGORY_ID_PRODUCT_ID (category_id, product_id),
  KEY CAT_URL_REWRITE_PRD_CTGR_PRD_ID_CAT_PRD_ENTT_ENTT_ID (product_id),
  CONSTRAINT CAT_URL_REWRITE_PRD_CTGR_PRD_ID_CAT_PRD_ENTT_ENTT_ID FOREIGN KEY (product_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CAT_URL_REWRITE_PRD_CTGR_CTGR_ID_CAT_CTGR_ENTT_ENTT_ID FOREIGN KEY (category_id) REFERENCES catalog_category_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT FK_BB79E64705D7F17FE181F23144528FC8 FOREIGN KEY (url_rewrite_id) REFERENCES url_rewrite (url_rewrite_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

-- Tax module
CREATE TABLE tax_class (
  class_id smallint(6) NOT NULL AUTO_INCREMENT,
  class_name varchar(255) NOT NULL,
  class_type varchar(8) NOT NULL DEFAULT 'CUSTOMER',
  PRIMARY KEY (class_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE tax_calculation_rate (
  tax_calculation_rate_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  tax_country_id varchar(2) NOT NULL,
  tax_region_id int(11) NOT NULL,
  tax_postcode varchar(21) DEFAULT NULL,
  code varchar(255) NOT NULL,
  rate decimal(12,4) NOT NULL,
  zip_is_range smallint(6) DEFAULT NULL,
  zip_from int(10) unsigned DEFAULT NULL,
  zip_to int(10) unsigned DEFAULT NULL,
  PRIMARY KEY (tax_calculation_rate_id),
  KEY TAX_CALCULATION_RATE_TAX_COUNTRY_ID_TAX_REGION_ID_TAX_POSTCODE (tax_country_id, tax_region_id, tax_postcode),
  KEY TAX_CALCULATION_RATE_CODE (code),
  KEY IDX_CA799F1E2CB843495F601E56C84A626D (tax_calculation_rate_id, tax_country_id, tax_region_id, zip_is_range, tax_postcode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE tax_calculation_rate_title (
  tax_calculation_rate_title_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  tax_calculation_rate_id int(10) unsigned NOT NULL,
  store_id smallint(5) unsigned NOT NULL,
  value varchar(255) NOT NULL,
  PRIMARY KEY (tax_calculation_rate_title_id),
  KEY TAX_CALCULATION_RATE_TITLE_TAX_CALCULATION_RATE_ID_STORE_ID (tax_calculation_rate_id, store_id),
  KEY TAX_CALCULATION_RATE_TITLE_STORE_ID (store_id),
  CONSTRAINT TAX_CALCULATION_RATE_TITLE_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE,
  CONSTRAINT FK_37FB965F786AD5897BB3AE90470C42AB FOREIGN KEY (tax_calculation_rate_id) REFERENCES tax_calculation_rate (tax_calculation_rate_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE tax_calculation_rule (
  tax_calculation_rule_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  code varchar(255) NOT NULL,
  priority int(11) NOT NULL,
  position int(11) NOT NULL,
  calculate_subtotal int(11) NOT NULL,
  PRIMARY KEY (tax_calculation_rule_id),
  KEY TAX_CALCULATION_RULE_PRIORITY_POSITION (priority, position),
  KEY TAX_CALCULATION_RULE_CODE (code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE tax_calculation (
  tax_calculation_id int(11) NOT NULL AUTO_INCREMENT,
  tax_calculation_rate_id int(10) unsigned NOT NULL,
  tax_calculation_rule_id int(10) unsigned NOT NULL,
  customer_tax_class_id smallint(6) NOT NULL,
  product_tax_class_id smallint(6) NOT NULL,
  PRIMARY KEY (tax_calculation_id),
  KEY TAX_CALCULATION_TAX_CALCULATION_RULE_ID (tax_calculation_rule_id),
  KEY TAX_CALCULATION_CUSTOMER_TAX_CLASS_ID (customer_tax_class_id),
  KEY TAX_CALCULATION_PRODUCT_TAX_CLASS_ID (product_tax_class_id),
  KEY TAX_CALC_TAX_CALC_RATE_ID_CSTR_TAX_CLASS_ID_PRD_TAX_CLASS_ID (tax_calculation_rate_id, customer_tax_class_id, product_tax_class_id),
  CONSTRAINT TAX_CALCULATION_CUSTOMER_TAX_CLASS_ID_TAX_CLASS_CLASS_ID FOREIGN KEY (customer_tax_class_id) REFERENCES tax_class (class_id) ON DELETE CASCADE,
  CONSTRAINT TAX_CALCULATION_PRODUCT_TAX_CLASS_ID_TAX_CLASS_CLASS_ID FOREIGN KEY (product_tax_class_id) REFERENCES tax_class (class_id) ON DELETE CASCADE,
  CONSTRAINT TAX_CALC_TAX_CALC_RATE_ID_TAX_CALC_RATE_TAX_CALC_RATE_ID FOREIGN KEY (tax_calculation_rate_id) REFERENCES tax_calculation_rate (tax_calculation_rate_id) ON DELETE CASCADE,
  CONSTRAINT TAX_CALC_TAX_CALC_RULE_ID_TAX_CALC_RULE_TAX_CALC_RULE_ID FOREIGN KEY (tax_calculation_rule_id) REFERENCES tax_calculation_rule (tax_calculation_rule_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

-- CatalogRule module
CREATE TABLE catalogrule_product (
  rule_product_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  rule_id int(10) unsigned NOT NULL DEFAULT 0,
  from_time int(10) unsigned NOT NULL DEFAULT 0,
  to_time int(10) unsigned NOT NULL DEFAULT 0,
  customer_group_id int(11) DEFAULT NULL,
  product_id int(10) unsigned NOT NULL DEFAULT 0,
  action_operator varchar(10) DEFAULT 'to_fixed',
  action_amount decimal(20,6) NOT NULL DEFAULT 0.000000,
  action_stop smallint(6) NOT NULL DEFAULT 0,
  sort_order int(10) unsigned NOT NULL DEFAULT 0,
  website_id smallint(5) unsigned NOT NULL,
  PRIMARY KEY (rule_product_id),
  UNIQUE KEY UNQ_EAA51B56FF092A0DCB795D1CEF812B7B (rule_id, from_time, to_time, website_id, customer_group_id, product_id, sort_order),
  KEY CATALOGRULE_PRODUCT_CUSTOMER_GROUP_ID (customer_group_id),
  KEY CATALOGRULE_PRODUCT_WEBSITE_ID (website_id),
  KEY CATALOGRULE_PRODUCT_FROM_TIME (from_time),
  KEY CATALOGRULE_PRODUCT_TO_TIME (to_time),
  KEY CATALOGRULE_PRODUCT_PRODUCT_ID (product_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalogrule_product_price (
  rule_product_price_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  rule_date date NOT NULL,
  customer_group_id int(10) unsigned DEFAULT NULL,
  product_id int(10) unsigned NOT NULL DEFAULT 0,
  rule_price decimal(20,6) NOT NULL DEFAULT 0.000000,
  website_id smallint(5) unsigned NOT NULL,
  latest_start_date date DEFAULT NULL,
  earliest_end_date date DEFAULT NULL,
  PRIMARY KEY (rule_product_price_id),
  UNIQUE KEY CATRULE_PRD_PRICE_RULE_DATE_WS_ID_CSTR_GROUP_ID_PRD_ID (rule_date, website_id, customer_group_id, product_id),
  KEY CATALOGRULE_PRODUCT_PRICE_CUSTOMER_GROUP_ID (customer_group_id),
  KEY CATALOGRULE_PRODUCT_PRICE_WEBSITE_ID (website_id),
  KEY CATALOGRULE_PRODUCT_PRICE_PRODUCT_ID (product_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

-- Customer module: the customers, which no reset touches
CREATE TABLE customer_entity (
  entity_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  website_id smallint(5) unsigned DEFAULT NULL,
  email varchar(255) DEFAULT NULL,
  group_id smallint(5) unsigned NOT NULL DEFAULT 0,
  increment_id varchar(50) DEFAULT NULL,
  store_id smallint(5) unsigned DEFAULT 0,
  created_at timestamp NOT NULL DEFAULT current_timestamp(),
  updated_at timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  is_active smallint(5) unsigned NOT NULL DEFAULT 1,
  disable_auto_group_change smallint(5) unsigned NOT NULL DEFAULT 0,
  created_in varchar(255) DEFAULT NULL,
  prefix varchar(40) DEFAULT NULL,
  firstname varchar(255) DEFAULT NULL,
  middlename varchar(255) DEFAULT NULL,
  lastname varchar(255) DEFAULT NULL,
  suffix varchar(40) DEFAULT NULL,
  dob date DEFAULT NULL,
  password_hash varchar(128) DEFAULT NULL,
  rp_token varchar(128) DEFAULT NULL,
  rp_token_created_at datetime DEFAULT NULL,
  default_billing int(10) unsigned DEFAULT NULL,
  default_shipping int(10) unsigned DEFAULT NULL,
  taxvat varchar(50) DEFAULT NULL,
  confirmation varchar(64) DEFAULT NULL,
  gender smallint(5) unsigned DEFAULT NULL,
  failures_num smallint(6) DEFAULT 0,
  first_failure timestamp NULL DEFAULT NULL,
  lock_expires timestamp NULL DEFAULT NULL,
  session_cutoff timestamp NULL DEFAULT NULL,
  PRIMARY KEY (entity_id),
  UNIQUE KEY CUSTOMER_ENTITY_EMAIL_WEBSITE_ID (email, website_id),
  KEY CUSTOMER_ENTITY_STORE_ID (store_id),
  KEY CUSTOMER_ENTITY_WEBSITE_ID (website_id),
  KEY CUSTOMER_ENTITY_FIRSTNAME (firstname),
  KEY CUSTOMER_ENTITY_LASTNAME (lastname),
  CONSTRAINT CUSTOMER_ENTITY_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE SET NULL,
  CONSTRAINT CUSTOMER_ENTITY_WEBSITE_ID_STORE_WEBSITE_WEBSITE_ID FOREIGN KEY (website_id) REFERENCES store_website (website_id) ON DELETE SET NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;
-- Sales module
CREATE TABLE sales_order (
  entity_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  state varchar(32) DEFAULT NULL,
  status varchar(32) DEFAULT NULL,
  coupon_code varchar(255) DEFAULT NULL,
  protect_code varchar(255) DEFAULT NULL,
  shipping_description varchar(255) DEFAULT NULL,
  is_virtual smallint(5) unsigned DEFAULT NULL,
  store_id smallint(5) unsigned DEFAULT NULL,
  customer_id int(10) unsigned DEFAULT NULL,
  base_discount_amount decimal(20,4) DEFAULT NULL,
  base_discount_canceled decimal(20,4) DEFAULT NULL,
  base_discount_invoiced decimal(20,4) DEFAULT NULL,
  base_discount_refunded decimal(20,4) DEFAULT NULL,
  base_grand_total decimal(20,4) DEFAULT NULL,
  base_shipping_amount decimal(20,4) DEFAULT NULL,
  base_shipping_canceled decimal(20,4) DEFAULT NULL,
  base_shipping_invoiced decimal(20,4) DEFAULT NULL,
  base_shipping_refunded decimal(20,4) DEFAULT NULL,
  base_shipping_tax_amount decimal(20,4) DEFAULT NULL,
  base_shipping_tax_refunded decimal(20,4) DEFAULT NULL,
  base_subtotal decimal(20,4) DEFAULT NULL,
  base_subtotal_canceled decimal(20,4) DEFAULT NULL,
  base_subtotal_invoiced decimal(20,4) DEFAULT NULL,
  base_subtotal_refunded decimal(20,4) DEFAULT NULL,
  base_tax_amount decimal(20,4) DEFAULT NULL,
  base_tax_canceled decimal(20,4) DEFAULT NULL,
  base_tax_invoiced decimal(20,4) DEFAULT NULL,
  base_tax_refunded decimal(20,4) DEFAULT NULL,
  base_to_global_rate decimal(20,4) DEFAULT NULL,
  base_to_order_rate decimal(20,4) DEFAULT NULL,
  base_total_canceled decimal(20,4) DEFAULT NULL,
  base_total_invoiced decimal(20,4) DEFAULT NULL,
  base_total_invoiced_cost decimal(20,4) DEFAULT NULL,
  base_total_offline_refunded decimal(20,4) DEFAULT NULL,
  base_total_online_refunded decimal(20,4) DEFAULT NULL,
  base_total_paid decimal(20,4) DEFAULT NULL,
  base_total_qty_ordered decimal(12,4) DEFAULT NULL,
  base_total_refunded decimal(20,4) DEFAULT NULL,
  discount_amount decimal(20,4) DEFAULT NULL,
  discount_canceled decimal(20,4) DEFAULT NULL,
  discount_invoiced decimal(20,4) DEFAULT NULL,
  discount_refunded decimal(20,4) DEFAULT NULL,
  grand_total decimal(20,4) DEFAULT NULL,
  shipping_amount decimal(20,4) DEFAULT NULL,
  shipping_canceled decimal(20,4) DEFAULT NULL,
  shipping_invoiced decimal(20,4) DEFAULT NULL,
  shipping_refunded decimal(20,4) DEFAULT NULL,
  shipping_tax_amount decimal(20,4) DEFAULT NULL,
  shipping_tax_refunded decimal(20,4) DEFAULT NULL,
  store_to_base_rate decimal(12,4) DEFAULT NULL,
  store_to_order_rate decimal(12,4) DEFAULT NULL,
  subtotal decimal(20,4) DEFAULT NULL,
  subtotal_canceled decimal(20,4) DEFAULT NULL,
  subtotal_invoiced decimal(20,4) DEFAULT NULL,
  subtotal_refunded decimal(20,4) DEFAULT NULL,
  tax_amount decimal(20,4) DEFAULT NULL,
  tax_canceled decimal(20,4) DEFAULT NULL,
  tax_invoiced decimal(20,4) DEFAULT NULL,
  tax_refunded decimal(20,4) DEFAULT NULL,
  total_canceled decimal(20,4) DEFAULT NULL,
  total_invoiced decimal(20,4) DEFAULT NULL,
  total_offline_refunded decimal(20,4) DEFAULT NULL,
  total_online_refunded decimal(20,4) DEFAULT NULL,
  total_paid decimal(20,4) DEFAULT NULL,
  total_qty_ordered decimal(12,4) DEFAULT NULL,
  total_refunded decimal(20,4) DEFAULT NULL,
  can_ship_partially smallint(5) unsigned DEFAULT NULL,
  can_ship_partially_item smallint(5) unsigned DEFAULT NULL,
  customer_is_guest smallint(5) unsigned DEFAULT NULL,
  customer_note_notify smallint(5) unsigned DEFAULT NULL,
  billing_address_id int(11) DEFAULT NULL,
  customer_group_id int(11) DEFAULT NULL,
  edit_increment int(11) DEFAULT NULL,
  email_sent smallint(6) DEFAULT NULL,
  send_email smallint(5) unsigned DEFAULT NULL,
  forced_shipment_with_invoice smallint(5) unsigned DEFAULT NULL,
  payment_auth_expiration int(11) DEFAULT NULL,
  quote_address_id int(11) DEFAULT NULL,
  quote_id int(11) DEFAULT NULL,
  shipping_address_id int(11) DEFAULT NULL,
  adjustment_negative decimal(20,4) DEFAULT NULL,
  adjustment_positive decimal(20,4) DEFAULT NULL,
  base_adjustment_negative decimal(20,4) DEFAULT NULL,
  base_adjustment_positive decimal(20,4) DEFAULT NULL,
  base_shipping_discount_amount decimal(20,4) DEFAULT NULL,
  base_subtotal_incl_tax decimal(20,4) DEFAULT NULL,
  base_total_due decimal(20,4) DEFAULT NULL,
  payment_authorization_amount decimal(20,4) DEFAULT NULL,
  shipping_discount_amount decimal(20,4) DEFAULT NULL,
  subtotal_incl_tax decimal(20,4) DEFAULT NULL,
  total_due decimal(20,4) DEFAULT NULL,
  weight decimal(12,4) DEFAULT NULL,
  customer_dob datetime DEFAULT NULL,
  increment_id varchar(50) DEFAULT NULL,
  applied_rule_ids varchar(128) DEFAULT NULL,
  base_currency_code varchar(3) DEFAULT NULL,
  customer_email varchar(128) DEFAULT NULL,
  customer_firstname varchar(128) DEFAULT NULL,
  customer_lastname varchar(128) DEFAULT NULL,
  customer_middlename varchar(128) DEFAULT NULL,
  customer_prefix varchar(32) DEFAULT NULL,
  customer_suffix varchar(32) DEFAULT NULL,
  customer_taxvat varchar(32) DEFAULT NULL,
  discount_description varchar(255) DEFAULT NULL,
  ext_customer_id varchar(32) DEFAULT NULL,
  ext_order_id varchar(32) DEFAULT NULL,
  global_currency_code varchar(3) DEFAULT NULL,
  hold_before_state varchar(32) DEFAULT NULL,
  hold_before_status varchar(32) DEFAULT NULL,
  order_currency_code varchar(3) DEFAULT NULL,
  original_increment_id varchar(50) DEFAULT NULL,
  relation_child_id varchar(32) DEFAULT NULL,
  relation_child_real_id varchar(32) DEFAULT NULL,
  relation_parent_id varchar(32) DEFAULT NULL,
  relation_parent_real_id varchar(32) DEFAULT NULL,
  remote_ip varchar(45) DEFAULT NULL,
  shipping_method varchar(120) DEFAULT NULL,
  store_currency_code varchar(3) DEFAULT NULL,
  store_name varchar(255) DEFAULT NULL,
  x_forwarded_for varchar(255) DEFAULT NULL,
  customer_note text DEFAULT NULL,
  created_at timestamp NOT NULL DEFAULT current_timestamp(),
  updated_at timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  total_item_count smallint(5) unsigned NOT NULL DEFAULT 0,
  customer_gender int(11) DEFAULT NULL,
  discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  base_discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  shipping_discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  base_shipping_discount_tax_compensation_amnt decimal(20,4) DEFAULT NULL,
  discount_tax_compensation_invoiced decimal(20,4) DEFAULT NULL,
  base_discount_tax_compensation_invoiced decimal(20,4) DEFAULT NULL,
  discount_tax_compensation_refunded decimal(20,4) DEFAULT NULL,
  base_discount_tax_compensation_refunded decimal(20,4) DEFAULT NULL,
  shipping_incl_tax decimal(20,4) DEFAULT NULL,
  base_shipping_incl_tax decimal(20,4) DEFAULT NULL,
  coupon_rule_name varchar(255) DEFAULT NULL,
  PRIMARY KEY (entity_id),
  UNIQUE KEY SALES_ORDER_INCREMENT_ID_STORE_ID (increment_id, store_id),
  KEY SALES_ORDER_STATUS (status),
  KEY SALES_ORDER_STATE (state),
  KEY SALES_ORDER_STORE_ID (store_id),
  KEY SALES_ORDER_CREATED_AT (created_at),
  KEY SALES_ORDER_CUSTOMER_ID (customer_id),
  KEY SALES_ORDER_EXT_ORDER_ID (ext_order_id),
  KEY SALES_ORDER_QUOTE_ID (quote_id),
  KEY SALES_ORDER_UPDATED_AT (updated_at),
  KEY SALES_ORDER_SEND_EMAIL (send_email),
  KEY SALES_ORDER_EMAIL_SENT (email_sent),
  KEY SALES_ORDER_STORE_STATE_CREATED (store_id, state, created_at),
  KEY SALES_ORDER_CUSTOMER_EMAIL_CUSTOMER_IS_GUEST_STORE_ID (customer_email, customer_is_guest, store_id),
  CONSTRAINT SALES_ORDER_CUSTOMER_ID_CUSTOMER_ENTITY_ENTITY_ID FOREIGN KEY (customer_id) REFERENCES customer_entity (entity_id) ON DELETE SET NULL,
  CONSTRAINT SALES_ORDER_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE SET NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE sales_order_grid (
  entity_id int(10) unsigned NOT NULL,
  status varchar(32) DEFAULT NULL,
  store_id smallint(5) unsigned DEFAULT NULL,
  store_name varchar(255) DEFAULT NULL,
  customer_id int(10) unsigned DEFAULT NULL,
  base_grand_total decimal(20,4) DEFAULT NULL,
  base_total_paid decimal(20,4) DEFAULT NULL,
  grand_total decimal(20,4) DEFAULT NULL,
  total_paid decimal(20,4) DEFAULT NULL,
  increment_id varchar(50) DEFAULT NULL,
  base_currency_code varchar(3) DEFAULT NULL,
  order_currency_code varchar(255) DEFAULT NULL,
  shipping_name varchar(255) DEFAULT NULL,
  billing_name varchar(255) DEFAULT NULL,
  created_at timestamp NULL DEFAULT NULL,
  updated_at timestamp NULL DEFAULT NULL,
  billing_address varchar(255) DEFAULT NULL,
  shipping_address varchar(255) DEFAULT NULL,
  shipping_information varchar(255) DEFAULT NULL,
  customer_email varchar(255) DEFAULT NULL,
  customer_group varchar(255) DEFAULT NULL,
  subtotal decimal(20,4) DEFAULT NULL,
  shipping_and_handling decimal(20,4) DEFAULT NULL,
  customer_name varchar(255) DEFAULT NULL,
  payment_method varchar(255) DEFAULT NULL,
  total_refunded decimal(20,4) DEFAULT NULL,
  PRIMARY KEY (entity_id),
  UNIQUE KEY SALES_ORDER_GRID_INCREMENT_ID_STORE_ID (increment_id, store_id),
  KEY SALES_ORDER_GRID_STATUS (status),
  KEY SALES_ORDER_GRID_STORE_ID (store_id),
  KEY SALES_ORDER_GRID_BASE_GRAND_TOTAL (base_grand_total),
  KEY SALES_ORDER_GRID_BASE_TOTAL_PAID (base_total_paid),
  KEY SALES_ORDER_GRID_GRAND_TOTAL (grand_total),
  KEY SALES_ORDER_GRID_TOTAL_PAID (total_paid),
  KEY SALES_ORDER_GRID_SHIPPING_NAME (shipping_name),
  KEY SALES_ORDER_GRID_BILLING_NAME (billing_name),
  KEY SALES_ORDER_GRID_CREATED_AT (created_at),
  KEY SALES_ORDER_GRID_CUSTOMER_ID (customer_id),
  KEY SALES_ORDER_GRID_UPDATED_AT (updated_at),
  FULLTEXT KEY FTI_65B9E9925EC58F0C7C2E2F6379C233E7 (increment_id, billing_name, shipping_name, shipping_address, billing_address, customer_name, customer_email)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE sales_order_address (
  entity_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  parent_id int(10) unsigned DEFAULT NULL,
  customer_address_id int(11) DEFAULT NULL,
  quote_address_id int(11) DEFAULT NULL,
  region_id int(11) DEFAULT NULL,
  customer_id int(11) DEFAULT NULL,
  fax varchar(255) DEFAULT NULL,
  region varchar(255) DEFAULT NULL,
  postcode varchar(255) DEFAULT NULL,
  lastname varchar(255) DEFAULT NULL,
  street varchar(255) DEFAULT NULL,
  city varchar(255) DEFAULT NULL,
  email varchar(255) DEFAULT NULL,
  telephone varchar(255) DEFAULT NULL,
  country_id varchar(2) DEFAULT NULL,
  firstname varchar(255) DEFAULT NULL,
  address_type varchar(255) DEFAULT NULL,
  prefix varchar(255) DEFAULT NULL,
  middlename varchar(255) DEFAULT NULL,
  suffix varchar(255) DEFAULT NULL,
  company varchar(255) DEFAULT NULL,
  vat_id text DEFAULT NULL,
  vat_is_valid smallint(6) DEFAULT NULL,
  vat_request_id text DEFAULT NULL,
  vat_request_date text DEFAULT NULL,
  vat_request_success smallint(6) DEFAULT NULL,
  PRIMARY KEY (entity_id),
  KEY SALES_ORDER_ADDRESS_PARENT_ID (parent_id),
  CONSTRAINT SALES_ORDER_ADDRESS_PARENT_ID_SALES_ORDER_ENTITY_ID FOREIGN KEY (parent_id) REFERENCES sales_order (entity_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE sales_order_item (
  item_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  order_id int(10) unsigned NOT NULL DEFAULT 0,
  parent_item_id int(10) unsigned DEFAULT NULL,
  quote_item_id int(10) unsigned DEFAULT NULL,
  store_id smallint(5) unsigned DEFAULT NULL,
  created_at timestamp NOT NULL DEFAULT current_timestamp(),
  updated_at timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  product_id int(10) unsigned DEFAULT NULL,
  product_type varchar(255) DEFAULT NULL,
  product_options longtext DEFAULT NULL,
  weight decimal(12,4) DEFAULT 0.0000,
  is_virtual smallint(5) unsigned DEFAULT NULL,
  sku varchar(255) DEFAULT NULL,
  name varchar(255) DEFAULT NULL,
  description text DEFAULT NULL,
  applied_rule_ids text DEFAULT NULL,
  additional_data text DEFAULT NULL,
  is_qty_decimal smallint(5) unsigned DEFAULT NULL,
  no_discount smallint(5) unsigned NOT NULL DEFAULT 0,
  qty_backordered decimal(12,4) DEFAULT 0.0000,
  qty_canceled decimal(12,4) DEFAULT 0.0000,
  qty_invoiced decimal(12,4) DEFAULT 0.0000,
  qty_ordered decimal(12,4) DEFAULT 0.0000,
  qty_refunded decimal(12,4) DEFAULT 0.0000,
  qty_shipped decimal(12,4) DEFAULT 0.0000,
  base_cost decimal(12,4) DEFAULT 0.0000,
  price decimal(20,4) NOT NULL DEFAULT 0.0000,
  base_price decimal(20,4) NOT NULL DEFAULT 0.0000,
  original_price decimal(20,4) DEFAULT NULL,
  base_original_price decimal(20,4) DEFAULT NULL,
  tax_percent decimal(12,4) DEFAULT 0.0000,
  tax_amount decimal(20,4) DEFAULT 0.0000,
  base_tax_amount decimal(20,4) DEFAULT 0.0000,
  tax_invoiced decimal(20,4) DEFAULT 0.0000,
  base_tax_invoiced decimal(20,4) DEFAULT 0.0000,
  discount_percent decimal(12,4) DEFAULT 0.0000,
  discount_amount decimal(20,4) DEFAULT 0.0000,
  base_discount_amount decimal(20,4) DEFAULT 0.0000,
  discount_invoiced decimal(20,4) DEFAULT 0.0000,
  base_discount_invoiced decimal(20,4) DEFAULT 0.0000,
  amount_refunded decimal(20,4) DEFAULT 0.0000,
  base_amount_refunded decimal(20,4) DEFAULT 0.0000,
  row_total decimal(20,4) NOT NULL DEFAULT 0.0000,
  base_row_total decimal(20,4) NOT NULL DEFAULT 0.0000,
  row_invoiced decimal(20,4) NOT NULL DEFAULT 0.0000,
  base_row_invoiced decimal(20,4) NOT NULL DEFAULT 0.0000,
  row_weight decimal(12,4) DEFAULT 0.0000,
  base_tax_before_discount decimal(20,4) DEFAULT NULL,
  tax_before_discount decimal(20,4) DEFAULT NULL,
  ext_order_item_id varchar(255) DEFAULT NULL,
  locked_do_invoice smallint(5) unsigned DEFAULT NULL,
  locked_do_ship smallint(5) unsigned DEFAULT NULL,
  price_incl_tax decimal(20,4) DEFAULT NULL,
  base_price_incl_tax decimal(20,4) DEFAULT NULL,
  row_total_incl_tax decimal(20,4) DEFAULT NULL,
  base_row_total_incl_tax decimal(20,4) DEFAULT NULL,
  discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  base_discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  discount_tax_compensation_invoiced decimal(20,4) DEFAULT NULL,
  base_discount_tax_compensation_invoiced decimal(20,4) DEFAULT NULL,
  discount_tax_compensation_refunded decimal(20,4) DEFAULT NULL,
  base_discount_tax_compensation_refunded decimal(20,4) DEFAULT NULL,
  tax_canceled decimal(12,4) DEFAULT NULL,
  discount_tax_compensation_canceled decimal(20,4) DEFAULT NULL,
  tax_refunded decimal(20,4) DEFAULT NULL,
  base_tax_refunded decimal(20,4) DEFAULT NULL,
  discount_refunded decimal(20,4) DEFAULT NULL,
  base_discount_refunded decimal(20,4) DEFAULT NULL,
  PRIMARY KEY (item_id),
  KEY SALES_ORDER_ITEM_ORDER_ID (order_id),
  KEY SALES_ORDER_ITEM_STORE_ID (store_id),
  CONSTRAINT SALES_ORDER_ITEM_ORDER_ID_SALES_ORDER_ENTITY_ID FOREIGN KEY (order_id) REFERENCES sales_order (entity_id) ON DELETE CASCADE,
  CONSTRAINT SALES_ORDER_ITEM_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE SET NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE sales_order_payment (
  entity_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  parent_id int(10) unsigned NOT NULL,
  base_shipping_captured decimal(20,4) DEFAULT NULL,
  shipping_captured decimal(20,4) DEFAULT NULL,
  amount_refunded decimal(20,4) DEFAULT NULL,
  base_amount_paid decimal(20,4) DEFAULT NULL,
  amount_canceled decimal(20,4) DEFAULT NULL,
  base_amount_authorized decimal(20,4) DEFAULT NULL,
  base_amount_paid_online decimal(20,4) DEFAULT NULL,
  base_amount_refunded_online decimal(20,4) DEFAULT NULL,
  base_shipping_amount decimal(20,4) DEFAULT NULL,
  shipping_amount decimal(20,4) DEFAULT NULL,
  amount_paid decimal(20,4) DEFAULT NULL,
  amount_authorized decimal(20,4) DEFAULT NULL,
  base_amount_ordered decimal(20,4) DEFAULT NULL,
  base_shipping_refunded decimal(20,4) DEFAULT NULL,
  shipping_refunded decimal(20,4) DEFAULT NULL,
  base_amount_refunded decimal(20,4) DEFAULT NULL,
  amount_ordered decimal(20,4) DEFAULT NULL,
  base_amount_canceled decimal(20,4) DEFAULT NULL,
  quote_payment_id int(11) DEFAULT NULL,
  additional_data text DEFAULT NULL,
  cc_exp_month varchar(12) DEFAULT NULL,
  cc_ss_start_year varchar(12) DEFAULT NULL,
  echeck_bank_name varchar(128) DEFAULT NULL,
  method varchar(128) DEFAULT NULL,
  cc_debug_request_body varchar(32) DEFAULT NULL,
  cc_secure_verify varchar(32) DEFAULT NULL,
  protection_eligibility varchar(32) DEFAULT NULL,
  cc_approval varchar(32) DEFAULT NULL,
  cc_last_4 varchar(100) DEFAULT NULL,
  cc_status_description varchar(32) DEFAULT NULL,
  echeck_type varchar(32) DEFAULT NULL,
  cc_debug_response_serialized varchar(32) DEFAULT NULL,
  cc_ss_start_month varchar(128) DEFAULT NULL,
  echeck_account_type varchar(255) DEFAULT NULL,
  last_trans_id varchar(255) DEFAULT NULL,
  cc_cid_status varchar(32) DEFAULT NULL,
  cc_owner varchar(128) DEFAULT NULL,
  cc_type varchar(32) DEFAULT NULL,
  po_number varchar(32) DEFAULT NULL,
  cc_exp_year varchar(4) DEFAULT NULL,
  cc_status varchar(4) DEFAULT NULL,
  echeck_routing_number varchar(32) DEFAULT NULL,
  account_status varchar(32) DEFAULT NULL,
  anet_trans_method varchar(32) DEFAULT NULL,
  cc_debug_response_body varchar(32) DEFAULT NULL,
  cc_ss_issue varchar(32) DEFAULT NULL,
  echeck_account_name varchar(32) DEFAULT NULL,
  cc_avs_status varchar(32) DEFAULT NULL,
  cc_number_enc varchar(128) DEFAULT NULL,
  cc_trans_id varchar(32) DEFAULT NULL,
  address_status varchar(32) DEFAULT NULL,
  additional_information text DEFAULT NULL,
  PRIMARY KEY (entity_id),
  KEY SALES_ORDER_PAYMENT_PARENT_ID (parent_id),
  CONSTRAINT SALES_ORDER_PAYMENT_PARENT_ID_SALES_ORDER_ENTITY_ID FOREIGN KEY (parent_id) REFERENCES sales_order (entity_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE sales_shipment (
  entity_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  store_id smallint(5) unsigned DEFAULT NULL,
  total_weight decimal(12,4) DEFAULT NULL,
  total_qty decimal(12,4) DEFAULT NULL,
  email_sent smallint(6) DEFAULT NULL,
  send_email smallint(5) unsigned DEFAULT NULL,
  order_id int(10) unsigned NOT NULL,
  customer_id int(11) DEFAULT NULL,
  shipping_address_id int(11) DEFAULT NULL,
  billing_address_id int(11) DEFAULT NULL,
  shipment_status int(11) DEFAULT NULL,
  increment_id varchar(50) DEFAULT NULL,
  created_at timestamp NOT NULL DEFAULT current_timestamp(),
  updated_at timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  packages text DEFAULT NULL,
  shipping_label mediumblob DEFAULT NULL,
  customer_note text DEFAULT NULL,
  customer_note_notify smallint(5) unsigned DEFAULT NULL,
  PRIMARY KEY (entity_id),
  UNIQUE KEY SALES_SHIPMENT_INCREMENT_ID_STORE_ID (increment_id, store_id),
  KEY SALES_SHIPMENT_STORE_ID (store_id),
  KEY SALES_SHIPMENT_TOTAL_QTY (total_qty),
  KEY SALES_SHIPMENT_ORDER_ID (order_id),
  KEY SALES_SHIPMENT_CREATED_AT (created_at),
  KEY SALES_SHIPMENT_UPDATED_AT (updated_at),
  KEY SALES_SHIPMENT_SEND_EMAIL (send_email),
  KEY SALES_SHIPMENT_EMAIL_SENT (email_sent),
  CONSTRAINT SALES_SHIPMENT_ORDER_ID_SALES_ORDER_ENTITY_ID FOREIGN KEY (order_id) REFERENCES sales_order (entity_id) ON DELETE CASCADE,
  CONSTRAINT SALES_SHIPMENT_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE SET NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE sales_shipment_grid (
  entity_id int(10) unsigned NOT NULL,
  increment_id varchar(50) DEFAULT NULL,
  store_id smallint(5) unsigned DEFAULT NULL,
  order_increment_id varchar(32) NOT NULL,
  order_id int(10) unsigned NOT NULL,
  order_created_at timestamp NOT NULL DEFAULT current_timestamp(),
  customer_name varchar(128) NOT NULL,
  total_qty decimal(12,4) DEFAULT NULL,
  shipment_status int(11) DEFAULT NULL,
  order_status varchar(32) DEFAULT NULL,
  billing_address varchar(255) DEFAULT NULL,
  shipping_address varchar(255) DEFAULT NULL,
  billing_name varchar(128) DEFAULT NULL,
  shipping_name varchar(128) DEFAULT NULL,
  customer_email varchar(128) DEFAULT NULL,
  customer_group_id int(11) DEFAULT NULL,
  payment_method varchar(32) DEFAULT NULL,
  shipping_information varchar(255) DEFAULT NULL,
  created_at timestamp NULL DEFAULT NULL,
  updated_at timestamp NULL DEFAULT NULL,
  PRIMARY KEY (entity_id),
  UNIQUE KEY SALES_SHIPMENT_GRID_INCREMENT_ID_STORE_ID (increment_id, store_id),
  KEY SALES_SHIPMENT_GRID_STORE_ID (store_id),
  KEY SALES_SHIPMENT_GRID_TOTAL_QTY (total_qty),
  KEY SALES_SHIPMENT_GRID_ORDER_INCREMENT_ID (order_increment_id),
  KEY SALES_SHIPMENT_GRID_SHIPMENT_STATUS (shipment_status),
  KEY SALES_SHIPMENT_GRID_ORDER_STATUS (order_status),
  KEY SALES_SHIPMENT_GRID_CREATED_AT (created_at),
  KEY SALES_SHIPMENT_GRID_UPDATED_AT (updated_at),
  KEY SALES_SHIPMENT_GRID_ORDER_CREATED_AT (order_created_at),
  KEY SALES_SHIPMENT_GRID_SHIPPING_NAME (shipping_name),
  KEY SALES_SHIPMENT_GRID_BILLING_NAME (billing_name),
  KEY SALES_SHIPMENT_GRID_ORDER_ID (order_id),
  FULLTEXT KEY FTI_086B40C8955F167B8EA76653437879B4 (increment_id, order_increment_id, shipping_name, customer_name, customer_email, billing_address, shipping_address)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE sales_shipment_item (
  entity_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  parent_id int(10) unsigned NOT NULL,
  row_total decimal(20,4) DEFAULT NULL,
  price decimal(20,4) DEFAULT NULL,
  weight decimal(12,4) DEFAULT NULL,
  qty decimal(12,4) DEFAULT NULL,
  product_id int(11) DEFAULT NULL,
  order_item_id int(11) DEFAULT NULL,
  additional_data text DEFAULT NULL,
  description text DEFAULT NULL,
  name varchar(255) DEFAULT NULL,
  sku varchar(255) DEFAULT NULL,
  PRIMARY KEY (entity_id),
  KEY SALES_SHIPMENT_ITEM_PARENT_ID (parent_id),
  CONSTRAINT SALES_SHIPMENT_ITEM_PARENT_ID_SALES_SHIPMENT_ENTITY_ID FOREIGN KEY (parent_id) REFERENCES sales_shipment (entity_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE sales_invoice (
  entity_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  store_id smallint(5) unsigned DEFAULT NULL,
  base_grand_total decimal(20,4) DEFAULT NULL,
  shipping_tax_amount decimal(20,4) DEFAULT NULL,
  tax_amount decimal(20,4) DEFAULT NULL,
  base_tax_amount decimal(20,4) DEFAULT NULL,
  store_to_order_rate decimal(20,4) DEFAULT NULL,
  base_shipping_tax_amount decimal(20,4) DEFAULT NULL,
  base_discount_amount decimal(20,4) DEFAULT NULL,
  base_to_order_rate decimal(20,4) DEFAULT NULL,
  grand_total decimal(20,4) DEFAULT NULL,
  shipping_amount decimal(20,4) DEFAULT NULL,
  subtotal_incl_tax decimal(20,4) DEFAULT NULL,
  base_subtotal_incl_tax decimal(20,4) DEFAULT NULL,
  store_to_base_rate decimal(20,4) DEFAULT NULL,
  base_shipping_amount decimal(20,4) DEFAULT NULL,
  total_qty decimal(12,4) DEFAULT NULL,
  base_to_global_rate decimal(20,4) DEFAULT NULL,
  subtotal decimal(20,4) DEFAULT NULL,
  base_subtotal decimal(20,4) DEFAULT NULL,
  discount_amount decimal(20,4) DEFAULT NULL,
  billing_address_id int(11) DEFAULT NULL,
  is_used_for_refund smallint(5) unsigned DEFAULT NULL,
  order_id int(10) unsigned NOT NULL,
  email_sent smallint(6) DEFAULT NULL,
  send_email smallint(5) unsigned DEFAULT NULL,
  can_void_flag smallint(5) unsigned DEFAULT NULL,
  state int(11) DEFAULT NULL,
  shipping_address_id int(11) DEFAULT NULL,
  store_currency_code varchar(3) DEFAULT NULL,
  transaction_id varchar(255) DEFAULT NULL,
  order_currency_code varchar(3) DEFAULT NULL,
  base_currency_code varchar(3) DEFAULT NULL,
  global_currency_code varchar(3) DEFAULT NULL,
  increment_id varchar(50) DEFAULT NULL,
  created_at timestamp NOT NULL DEFAULT current_timestamp(),
  updated_at timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  base_discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  shipping_discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  base_shipping_discount_tax_compensation_amnt decimal(20,4) DEFAULT NULL,
  shipping_incl_tax decimal(20,4) DEFAULT NULL,
  base_shipping_incl_tax decimal(20,4) DEFAULT NULL,
  base_total_refunded decimal(20,4) DEFAULT NULL,
  discount_description varchar(255) DEFAULT NULL,
  customer_note text DEFAULT NULL,
  customer_note_notify smallint(5) unsigned DEFAULT NULL,
  PRIMARY KEY (entity_id),
  UNIQUE KEY SALES_INVOICE_INCREMENT_ID_STORE_ID (increment_id, store_id),
  KEY SALES_INVOICE_STORE_ID (store_id),
  KEY SALES_INVOICE_GRAND_TOTAL (grand_total),
  KEY SALES_INVOICE_ORDER_ID (order_id),
  KEY SALES_INVOICE_STATE (state),
  KEY SALES_INVOICE_CREATED_AT (created_at),
  KEY SALES_INVOICE_UPDATED_AT (updated_at),
  KEY SALES_INVOICE_SEND_EMAIL (send_email),
  KEY SALES_INVOICE_EMAIL_SENT (email_sent),
  CONSTRAINT SALES_INVOICE_ORDER_ID_SALES_ORDER_ENTITY_ID FOREIGN KEY (order_id) REFERENCES sales_order (entity_id) ON DELETE CASCADE,
  CONSTRAINT SALES_INVOICE_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE SET NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE sales_invoice_grid (
  entity_id int(10) unsigned NOT NULL,
  increment_id varchar(50) DEFAULT NULL,
  state int(11) DEFAULT NULL,
  store_id smallint(5) unsigned DEFAULT NULL,
  store_name varchar(255) DEFAULT NULL,
  order_id int(10) unsigned NOT NULL,
  order_increment_id varchar(50) DEFAULT NULL,
  order_created_at timestamp NULL DEFAULT NULL,
  customer_name varchar(255) DEFAULT NULL,
  customer_email varchar(255) DEFAULT NULL,
  customer_group_id int(11) DEFAULT NULL,
  payment_method varchar(128) DEFAULT NULL,
  store_currency_code varchar(3) DEFAULT NULL,
  order_currency_code varchar(3) DEFAULT NULL,
  base_currency_code varchar(3) DEFAULT NULL,
  global_currency_code varchar(3) DEFAULT NULL,
  billing_name varchar(255) DEFAULT NULL,
  billing_address varchar(255) DEFAULT NULL,
  shipping_address varchar(255) DEFAULT NULL,
  shipping_information varchar(255) DEFAULT NULL,
  subtotal decimal(20,4) DEFAULT NULL,
  shipping_and_handling decimal(20,4) DEFAULT NULL,
  grand_total decimal(20,4) DEFAULT NULL,
  created_at timestamp NULL DEFAULT NULL,
  updated_at timestamp NULL DEFAULT NULL,
  base_grand_total decimal(20,4) DEFAULT NULL,
  PRIMARY KEY (entity_id),
  UNIQUE KEY SALES_INVOICE_GRID_INCREMENT_ID_STORE_ID (increment_id, store_id),
  KEY SALES_INVOICE_GRID_STORE_ID (store_id),
  KEY SALES_INVOICE_GRID_GRAND_TOTAL (grand_total),
  KEY SALES_INVOICE_GRID_ORDER_ID (order_id),
  KEY SALES_INVOICE_GRID_STATE (state),
  KEY SALES_INVOICE_GRID_ORDER_INCREMENT_ID (order_increment_id),
  KEY SALES_INVOICE_GRID_CREATED_AT (created_at),
  KEY SALES_INVOICE_GRID_UPDATED_AT (updated_at),
  KEY SALES_INVOICE_GRID_ORDER_CREATED_AT (order_created_at),
  KEY SALES_INVOICE_GRID_BILLING_NAME (billing_name),
  FULLTEXT KEY FTI_95D9C924DD6A8734EB8B5D01D60F90DE (increment_id, order_increment_id, billing_name, billing_address, shipping_address, customer_name, customer_email),
  KEY SALES_INVOICE_GRID_BASE_GRAND_TOTAL (base_grand_total)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE sales_invoice_item (
  entity_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  parent_id int(10) unsigned NOT NULL,
  base_price decimal(20,4) DEFAULT NULL,
  tax_amount decimal(20,4) DEFAULT NULL,
  base_row_total decimal(20,4) DEFAULT NULL,
  discount_amount decimal(20,4) DEFAULT NULL,
  row_total decimal(20,4) DEFAULT NULL,
  base_discount_amount decimal(20,4) DEFAULT NULL,
  price_incl_tax decimal(20,4) DEFAULT NULL,
  base_tax_amount decimal(20,4) DEFAULT NULL,
  base_price_incl_tax decimal(20,4) DEFAULT NULL,
  qty decimal(12,4) DEFAULT NULL,
  base_cost decimal(20,4) DEFAULT NULL,
  price decimal(20,4) DEFAULT NULL,
  base_row_total_incl_tax decimal(20,4) DEFAULT NULL,
  row_total_incl_tax decimal(20,4) DEFAULT NULL,
  product_id int(11) DEFAULT NULL,
  order_item_id int(11) DEFAULT NULL,
  additional_data text DEFAULT NULL,
  description text DEFAULT NULL,
  sku varchar(255) DEFAULT NULL,
  name varchar(255) DEFAULT NULL,
  discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  base_discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  tax_ratio text DEFAULT NULL,
  PRIMARY KEY (entity_id),
  KEY SALES_INVOICE_ITEM_PARENT_ID (parent_id),
  CONSTRAINT SALES_INVOICE_ITEM_PARENT_ID_SALES_INVOICE_ENTITY_ID FOREIGN KEY (parent_id) REFERENCES sales_invoice (entity_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE sales_creditmemo (
  entity_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  store_id smallint(5) unsigned DEFAULT NULL,
  adjustment_positive decimal(20,4) DEFAULT NULL,
  base_shipping_tax_amount decimal(20,4) DEFAULT NULL,
  store_to_order_rate decimal(20,4) DEFAULT NULL,
  base_discount_amount decimal(20,4) DEFAULT NULL,
  base_to_order_rate decimal(20,4) DEFAULT NULL,
  grand_total decimal(20,4) DEFAULT NULL,
  base_adjustment_negative decimal(20,4) DEFAULT NULL,
  base_subtotal_incl_tax decimal(20,4) DEFAULT NULL,
  shipping_amount decimal(20,4) DEFAULT NULL,
  subtotal_incl_tax decimal(20,4) DEFAULT NULL,
  adjustment_negative decimal(20,4) DEFAULT NULL,
  base_shipping_amount decimal(20,4) DEFAULT NULL,
  store_to_base_rate decimal(20,4) DEFAULT NULL,
  base_to_global_rate decimal(20,4) DEFAULT NULL,
  base_adjustment decimal(20,4) DEFAULT NULL,
  base_subtotal decimal(20,4) DEFAULT NULL,
  discount_amount decimal(20,4) DEFAULT NULL,
  subtotal decimal(20,4) DEFAULT NULL,
  adjustment decimal(20,4) DEFAULT NULL,
  base_grand_total decimal(20,4) DEFAULT NULL,
  base_adjustment_positive decimal(20,4) DEFAULT NULL,
  base_tax_amount decimal(20,4) DEFAULT NULL,
  shipping_tax_amount decimal(20,4) DEFAULT NULL,
  tax_amount decimal(20,4) DEFAULT NULL,
  order_id int(10) unsigned NOT NULL,
  email_sent smallint(6) DEFAULT NULL,
  send_email smallint(5) unsigned DEFAULT NULL,
  creditmemo_status int(11) DEFAULT NULL,
  state int(11) DEFAULT NULL,
  shipping_address_id int(11) DEFAULT NULL,
  billing_address_id int(11) DEFAULT NULL,
  invoice_id int(11) DEFAULT NULL,
  store_currency_code varchar(3) DEFAULT NULL,
  order_currency_code varchar(3) DEFAULT NULL,
  base_currency_code varchar(3) DEFAULT NULL,
  global_currency_code varchar(3) DEFAULT NULL,
  transaction_id varchar(255) DEFAULT NULL,
  increment_id varchar(50) DEFAULT NULL,
  created_at timestamp NOT NULL DEFAULT current_timestamp(),
  updated_at timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  base_discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  shipping_discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  base_shipping_discount_tax_compensation_amnt decimal(20,4) DEFAULT NULL,
  shipping_incl_tax decimal(20,4) DEFAULT NULL,
  base_shipping_incl_tax decimal(20,4) DEFAULT NULL,
  discount_description varchar(255) DEFAULT NULL,
  customer_note text DEFAULT NULL,
  customer_note_notify smallint(5) unsigned DEFAULT NULL,
  PRIMARY KEY (entity_id),
  UNIQUE KEY SALES_CREDITMEMO_INCREMENT_ID_STORE_ID (increment_id, store_id),
  KEY SALES_CREDITMEMO_STORE_ID (store_id),
  KEY SALES_CREDITMEMO_ORDER_ID (order_id),
  KEY SALES_CREDITMEMO_CREDITMEMO_STATUS (creditmemo_status),
  KEY SALES_CREDITMEMO_STATE (state),
  KEY SALES_CREDITMEMO_CREATED_AT (created_at),
  KEY SALES_CREDITMEMO_UPDATED_AT (updated_at),
  KEY SALES_CREDITMEMO_SEND_EMAIL (send_email),
  KEY SALES_CREDITMEMO_EMAIL_SENT (email_sent),
  CONSTRAINT SALES_CREDITMEMO_ORDER_ID_SALES_ORDER_ENTITY_ID FOREIGN KEY (order_id) REFERENCES sales_order (entity_id) ON DELETE CASCADE,
  CONSTRAINT SALES_CREDITMEMO_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE SET NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE sales_creditmemo_grid (
  entity_id int(10) unsigned NOT NULL,
  increment_id varchar(50) DEFAULT NULL,
  created_at timestamp NULL DEFAULT NULL,
  updated_at timestamp NULL DEFAULT NULL,
  order_id int(10) unsigned NOT NULL,
  order_increment_id varchar(50) DEFAULT NULL,
  order_created_at timestamp NULL DEFAULT NULL,
  billing_name varchar(255) DEFAULT NULL,
  state int(11) DEFAULT NULL,
  base_grand_total decimal(20,4) DEFAULT NULL,
  order_status varchar(32) DEFAULT NULL,
  store_id smallint(5) unsigned DEFAULT NULL,
  billing_address varchar(255) DEFAULT NULL,
  shipping_address varchar(255) DEFAULT NULL,
  customer_name varchar(128) NOT NULL,
  customer_email varchar(128) DEFAULT NULL,
  customer_group_id smallint(6) DEFAULT NULL,
  payment_method varchar(32) DEFAULT NULL,
  shipping_information varchar(255) DEFAULT NULL,
  subtotal decimal(20,4) DEFAULT NULL,
  shipping_and_handling decimal(20,4) DEFAULT NULL,
  adjustment_positive decimal(20,4) DEFAULT NULL,
  adjustment_negative decimal(20,4) DEFAULT NULL,
  order_base_grand_total decimal(20,4) DEFAULT NULL,
  PRIMARY KEY (entity_id),
  UNIQUE KEY SALES_CREDITMEMO_GRID_INCREMENT_ID_STORE_ID (increment_id, store_id),
  KEY SALES_CREDITMEMO_GRID_ORDER_INCREMENT_ID (order_increment_id),
  KEY SALES_CREDITMEMO_GRID_CREATED_AT (created_at),
  KEY SALES_CREDITMEMO_GRID_UPDATED_AT (updated_at),
  KEY SALES_CREDITMEMO_GRID_ORDER_CREATED_AT (order_created_at),
  KEY SALES_CREDITMEMO_GRID_STATE (state),
  KEY SALES_CREDITMEMO_GRID_BILLING_NAME (billing_name),
  KEY SALES_CREDITMEMO_GRID_ORDER_STATUS (order_status),
  KEY SALES_CREDITMEMO_GRID_BASE_GRAND_TOTAL (base_grand_total),
  KEY SALES_CREDITMEMO_GRID_STORE_ID (store_id),
  KEY SALES_CREDITMEMO_GRID_ORDER_BASE_GRAND_TOTAL (order_base_grand_total),
  KEY SALES_CREDITMEMO_GRID_ORDER_ID (order_id),
  FULLTEXT KEY FTI_32B7BA885941A8254EE84AE650ABDC86 (increment_id, order_increment_id, billing_name, billing_address, shipping_address, customer_name, customer_email)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE sales_creditmemo_item (
  entity_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  parent_id int(10) unsigned NOT NULL,
  base_price decimal(20,4) DEFAULT NULL,
  tax_amount decimal(20,4) DEFAULT NULL,
  base_row_total decimal(20,4) DEFAULT NULL,
  discount_amount decimal(20,4) DEFAULT NULL,
  row_total decimal(20,4) DEFAULT NULL,
  base_discount_amount decimal(20,4) DEFAULT NULL,
  price_incl_tax decimal(20,4) DEFAULT NULL,
  base_tax_amount decimal(20,4) DEFAULT NULL,
  base_price_incl_tax decimal(20,4) DEFAULT NULL,
  qty decimal(12,4) DEFAULT NULL,
  base_cost decimal(20,4) DEFAULT NULL,
  price decimal(20,4) DEFAULT NULL,
  base_row_total_incl_tax decimal(20,4) DEFAULT NULL,
  row_total_incl_tax decimal(20,4) DEFAULT NULL,
  product_id int(11) DEFAULT NULL,
  order_item_id int(11) DEFAULT NULL,
  additional_data text DEFAULT NULL,
  description text DEFAULT NULL,
  sku varchar(255) DEFAULT NULL,
  name varchar(255) DEFAULT NULL,
  discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  base_discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  tax_ratio text DEFAULT NULL,
  PRIMARY KEY (entity_id),
  KEY SALES_CREDITMEMO_ITEM_PARENT_ID (parent_id),
  CONSTRAINT SALES_CREDITMEMO_ITEM_PARENT_ID_SALES_CREDITMEMO_ENTITY_ID FOREIGN KEY (parent_id) REFERENCES sales_creditmemo (entity_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

-- Quote module
CREATE TABLE quote (
  entity_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  created_at timestamp NOT NULL DEFAULT current_timestamp(),
  updated_at timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  converted_at timestamp NULL DEFAULT NULL,
  is_active smallint(5) unsigned DEFAULT 1,
  is_virtual smallint(5) unsigned DEFAULT 0,
  is_multi_shipping smallint(5) unsigned DEFAULT 0,
  items_count int(10) unsigned DEFAULT 0,
  items_qty decimal(12,4) DEFAULT 0.0000,
  orig_order_id int(10) unsigned DEFAULT 0,
  store_to_base_rate decimal(12,4) DEFAULT 0.0000,
  store_to_quote_rate decimal(12,4) DEFAULT 0.0000,
  base_currency_code varchar(255) DEFAULT NULL,
  store_currency_code varchar(255) DEFAULT NULL,
  quote_currency_code varchar(255) DEFAULT NULL,
  grand_total decimal(20,4) DEFAULT 0.0000,
  base_grand_total decimal(20,4) DEFAULT 0.0000,
  checkout_method varchar(255) DEFAULT NULL,
  customer_id int(10) unsigned DEFAULT NULL,
  customer_tax_class_id int(10) unsigned DEFAULT NULL,
  customer_group_id int(10) unsigned DEFAULT 0,
  customer_email varchar(255) DEFAULT NULL,
  customer_prefix varchar(40) DEFAULT NULL,
  customer_firstname varchar(255) DEFAULT NULL,
  customer_middlename varchar(40) DEFAULT NULL,
  customer_lastname varchar(255) DEFAULT NULL,
  customer_suffix varchar(40) DEFAULT NULL,
  customer_dob datetime DEFAULT NULL,
  customer_note text DEFAULT NULL,
  customer_note_notify smallint(5) unsigned DEFAULT 1,
  customer_is_guest smallint(5) unsigned DEFAULT 0,
  remote_ip varchar(45) DEFAULT NULL,
  applied_rule_ids varchar(255) DEFAULT NULL,
  reserved_order_id varchar(64) DEFAULT NULL,
  password_hash varchar(255) DEFAULT NULL,
  coupon_code varchar(255) DEFAULT NULL,
  global_currency_code varchar(255) DEFAULT NULL,
  base_to_global_rate decimal(20,4) DEFAULT NULL,
  base_to_quote_rate decimal(20,4) DEFAULT NULL,
  customer_taxvat varchar(255) DEFAULT NULL,
  customer_gender varchar(255) DEFAULT NULL,
  subtotal decimal(20,4) DEFAULT NULL,
  base_subtotal decimal(20,4) DEFAULT NULL,
  subtotal_with_discount decimal(20,4) DEFAULT NULL,
  base_subtotal_with_discount decimal(20,4) DEFAULT NULL,
  is_changed int(10) unsigned DEFAULT NULL,
  trigger_recollect smallint(6) NOT NULL DEFAULT 0,
  ext_shipping_info text DEFAULT NULL,
  PRIMARY KEY (entity_id),
  KEY QUOTE_CUSTOMER_ID_STORE_ID_IS_ACTIVE (customer_id, store_id, is_active),
  KEY QUOTE_STORE_ID_UPDATED_AT (store_id, updated_at),
  CONSTRAINT QUOTE_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE quote_address (
  address_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  quote_id int(10) unsigned NOT NULL DEFAULT 0,
  created_at timestamp NOT NULL DEFAULT current_timestamp(),
  updated_at timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  customer_id int(10) unsigned DEFAULT NULL,
  save_in_address_book smallint(6) DEFAULT 0,
  customer_address_id int(10) unsigned DEFAULT NULL,
  address_type varchar(10) DEFAULT NULL,
  email varchar(255) DEFAULT NULL,
  prefix varchar(40) DEFAULT NULL,
  firstname varchar(255) DEFAULT NULL,
  middlename varchar(40) DEFAULT NULL,
  lastname varchar(255) DEFAULT NULL,
  suffix varchar(40) DEFAULT NULL,
  company varchar(255) DEFAULT NULL,
  street varchar(255) DEFAULT NULL,
  city varchar(255) DEFAULT NULL,
  region varchar(255) DEFAULT NULL,
  region_id int(10) unsigned DEFAULT NULL,
  postcode varchar(20) DEFAULT NULL,
  country_id varchar(30) DEFAULT NULL,
  telephone varchar(255) DEFAULT NULL,
  fax varchar(255) DEFAULT NULL,
  same_as_billing smallint(5) unsigned NOT NULL DEFAULT 0,
  collect_shipping_rates smallint(5) unsigned NOT NULL DEFAULT 0,
  shipping_method varchar(120) DEFAULT NULL,
  shipping_description varchar(255) DEFAULT NULL,
  weight decimal(12,4) NOT NULL DEFAULT 0.0000,
  subtotal decimal(20,4) NOT NULL DEFAULT 0.0000,
  base_subtotal decimal(20,4) NOT NULL DEFAULT 0.0000,
  subtotal_with_discount decimal(20,4) NOT NULL DEFAULT 0.0000,
  base_subtotal_with_discount decimal(20,4) NOT NULL DEFAULT 0.0000,
  tax_amount decimal(20,4) NOT NULL DEFAULT 0.0000,
  base_tax_amount decimal(20,4) NOT NULL DEFAULT 0.0000,
  shipping_amount decimal(20,4) NOT NULL DEFAULT 0.0000,
  base_shipping_amount decimal(20,4) NOT NULL DEFAULT 0.0000,
  shipping_tax_amount decimal(20,4) DEFAULT NULL,
  base_shipping_tax_amount decimal(20,4) DEFAULT NULL,
  discount_amount decimal(20,4) NOT NULL DEFAULT 0.0000,
  base_discount_amount decimal(20,4) NOT NULL DEFAULT 0.0000,
  grand_total decimal(20,4) NOT NULL DEFAULT 0.0000,
  base_grand_total decimal(20,4) NOT NULL DEFAULT 0.0000,
  customer_notes text DEFAULT NULL,
  applied_taxes text DEFAULT NULL,
  discount_description varchar(255) DEFAULT NULL,
  shipping_discount_amount decimal(20,4) DEFAULT NULL,
  base_shipping_discount_amount decimal(20,4) DEFAULT NULL,
  subtotal_incl_tax decimal(20,4) DEFAULT NULL,
  base_subtotal_total_incl_tax decimal(20,4) DEFAULT NULL,
  discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  base_discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  shipping_discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  base_shipping_discount_tax_compensation_amnt decimal(20,4) DEFAULT NULL,
  shipping_incl_tax decimal(20,4) DEFAULT NULL,
  base_shipping_incl_tax decimal(20,4) DEFAULT NULL,
  vat_id text DEFAULT NULL,
  vat_is_valid smallint(6) DEFAULT NULL,
  vat_request_id text DEFAULT NULL,
  vat_request_date text DEFAULT NULL,
  vat_request_success smallint(6) DEFAULT NULL,
  validated_country_code text DEFAULT NULL,
  validated_vat_number text DEFAULT NULL,
  PRIMARY KEY (address_id),
  KEY QUOTE_ADDRESS_QUOTE_ID (quote_id),
  CONSTRAINT QUOTE_ADDRESS_QUOTE_ID_QUOTE_ENTITY_ID FOREIGN KEY (quote_id) REFERENCES quote (entity_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE quote_item (
  item_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  quote_id int(10) unsigned NOT NULL DEFAULT 0,
  created_at timestamp NOT NULL DEFAULT current_timestamp(),
  updated_at timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  product_id int(10) unsigned DEFAULT NULL,
  store_id smallint(5) unsigned DEFAULT NULL,
  parent_item_id int(10) unsigned DEFAULT NULL,
  is_virtual smallint(5) unsigned DEFAULT NULL,
  sku varchar(255) DEFAULT NULL,
  name varchar(255) DEFAULT NULL,
  description text DEFAULT NULL,
  applied_rule_ids text DEFAULT NULL,
  additional_data text DEFAULT NULL,
  is_qty_decimal smallint(5) unsigned DEFAULT NULL,
  no_discount smallint(5) unsigned DEFAULT 0,
  weight decimal(12,4) DEFAULT 0.0000,
  qty decimal(12,4) NOT NULL DEFAULT 0.0000,
  price decimal(20,4) NOT NULL DEFAULT 0.0000,
  base_price decimal(20,4) NOT NULL DEFAULT 0.0000,
  custom_price decimal(20,4) DEFAULT NULL,
  discount_percent decimal(12,4) DEFAULT 0.0000,
  discount_amount decimal(20,4) DEFAULT 0.0000,
  base_discount_amount decimal(20,4) DEFAULT 0.0000,
  tax_percent decimal(12,4) DEFAULT 0.0000,
  tax_amount decimal(20,4) DEFAULT 0.0000,
  base_tax_amount decimal(20,4) DEFAULT 0.0000,
  row_total decimal(20,4) NOT NULL DEFAULT 0.0000,
  base_row_total decimal(20,4) NOT NULL DEFAULT 0.0000,
  row_total_with_discount decimal(20,4) DEFAULT 0.0000,
  row_weight decimal(12,4) DEFAULT 0.0000,
  product_type varchar(255) DEFAULT NULL,
  base_tax_before_discount decimal(20,4) DEFAULT NULL,
  tax_before_discount decimal(20,4) DEFAULT NULL,
  original_custom_price decimal(20,4) DEFAULT NULL,
  redirect_url varchar(255) DEFAULT NULL,
  base_cost decimal(12,4) DEFAULT NULL,
  price_incl_tax decimal(20,4) DEFAULT NULL,
  base_price_incl_tax decimal(20,4) DEFAULT NULL,
  row_total_incl_tax decimal(20,4) DEFAULT NULL,
  base_row_total_incl_tax decimal(20,4) DEFAULT NULL,
  discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  base_discount_tax_compensation_amount decimal(20,4) DEFAULT NULL,
  PRIMARY KEY (item_id),
  KEY QUOTE_ITEM_PARENT_ITEM_ID (parent_item_id),
  KEY QUOTE_ITEM_PRODUCT_ID (product_id),
  KEY QUOTE_ITEM_QUOTE_ID (quote_id),
  KEY QUOTE_ITEM_STORE_ID (store_id),
  CONSTRAINT QUOTE_ITEM_PARENT_ITEM_ID_QUOTE_ITEM_ITEM_ID FOREIGN KEY (parent_item_id) REFERENCES quote_item (item_id) ON DELETE CASCADE,
  CONSTRAINT QUOTE_ITEM_QUOTE_ID_QUOTE_ENTITY_ID FOREIGN KEY (quote_id) REFERENCES quote (entity_id) ON DELETE CASCADE,
  CONSTRAINT QUOTE_ITEM_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE SET NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE quote_item_option (
  option_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  item_id int(10) unsigned NOT NULL,
  product_id int(10) unsigned NOT NULL,
  code varchar(255) NOT NULL,
  value text DEFAULT NULL,
  PRIMARY KEY (option_id),
  KEY QUOTE_ITEM_OPTION_ITEM_ID (item_id),
  CONSTRAINT QUOTE_ITEM_OPTION_ITEM_ID_QUOTE_ITEM_ITEM_ID FOREIGN KEY (item_id) REFERENCES quote_item (item_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE quote_payment (
  payment_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  quote_id int(10) unsigned NOT NULL DEFAULT 0,
  created_at timestamp NOT NULL DEFAULT current_timestamp(),
  updated_at timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  method varchar(255) DEFAULT NULL,
  cc_type varchar(255) DEFAULT NULL,
  cc_number_enc varchar(255) DEFAULT NULL,
  cc_last_4 varchar(255) DEFAULT NULL,
  cc_cid_enc varchar(255) DEFAULT NULL,
  cc_owner varchar(255) DEFAULT NULL,
  cc_exp_month varchar(255) DEFAULT NULL,
  cc_exp_year smallint(5) unsigned DEFAULT 0,
  cc_ss_owner varchar(255) DEFAULT NULL,
  cc_ss_start_month smallint(5) unsigned DEFAULT 0,
  cc_ss_start_year smallint(5) unsigned DEFAULT 0,
  po_number varchar(255) DEFAULT NULL,
  additional_data text DEFAULT NULL,
  cc_ss_issue varchar(255) DEFAULT NULL,
  additional_information text DEFAULT NULL,
  PRIMARY KEY (payment_id),
  KEY QUOTE_PAYMENT_QUOTE_ID (quote_id),
  CONSTRAINT QUOTE_PAYMENT_QUOTE_ID_QUOTE_ENTITY_ID FOREIGN KEY (quote_id) REFERENCES quote (entity_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE quote_shipping_rate (
  rate_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  address_id int(10) unsigned NOT NULL DEFAULT 0,
  created_at timestamp NOT NULL DEFAULT current_timestamp(),
  updated_at timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  carrier varchar(255) DEFAULT NULL,
  carrier_title varchar(255) DEFAULT NULL,
  code varchar(255) DEFAULT NULL,
  method varchar(255) DEFAULT NULL,
  method_description text DEFAULT NULL,
  price decimal(20,4) NOT NULL DEFAULT 0.0000,
  error_message text DEFAULT NULL,
  method_title text DEFAULT NULL,
  PRIMARY KEY (rate_id),
  KEY QUOTE_SHIPPING_RATE_ADDRESS_ID (address_id),
  CONSTRAINT QUOTE_SHIPPING_RATE_ADDRESS_ID_QUOTE_ADDRESS_ADDRESS_ID FOREIGN KEY (address_id) REFERENCES quote_address (address_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

-- SalesRule module
CREATE TABLE salesrule (
  rule_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  name varchar(255) DEFAULT NULL,
  description text DEFAULT NULL,
  from_date date DEFAULT NULL,
  to_date date DEFAULT NULL,
  uses_per_customer int(11) NOT NULL DEFAULT 0,
  is_active smallint(6) NOT NULL DEFAULT 0,
  conditions_serialized mediumtext DEFAULT NULL,
  actions_serialized mediumtext DEFAULT NULL,
  stop_rules_processing smallint(6) NOT NULL DEFAULT 1,
  is_advanced smallint(5) unsigned NOT NULL DEFAULT 1,
  product_ids text DEFAULT NULL,
  sort_order int(10) unsigned NOT NULL DEFAULT 0,
  simple_action varchar(32) DEFAULT NULL,
  discount_amount decimal(12,4) NOT NULL DEFAULT 0.0000,
  discount_qty decimal(12,4) DEFAULT NULL,
  discount_step int(10) unsigned NOT NULL DEFAULT 0,
  apply_to_shipping smallint(5) unsigned NOT NULL DEFAULT 0,
  times_used int(10) unsigned NOT NULL DEFAULT 0,
  is_rss smallint(6) NOT NULL DEFAULT 0,
  coupon_type smallint(5) unsigned NOT NULL DEFAULT 1,
  use_auto_generation smallint(6) NOT NULL DEFAULT 0,
  uses_per_coupon int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (rule_id),
  KEY SALESRULE_IS_ACTIVE_SORT_ORDER_TO_DATE_FROM_DATE (is_active, sort_order, to_date, from_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE salesrule_coupon (
  coupon_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  rule_id int(10) unsigned NOT NULL,
  code varchar(255) DEFAULT NULL,
  usage_limit int(10) unsigned DEFAULT NULL,
  usage_per_customer int(10) unsigned DEFAULT NULL,
  times_used int(10) unsigned NOT NULL DEFAULT 0,
  expiration_date timestamp NULL DEFAULT NULL,
  is_primary smallint(5) unsigned DEFAULT NULL,
  created_at timestamp NULL DEFAULT NULL,
  type smallint(6) DEFAULT 0,
  PRIMARY KEY (coupon_id),
  UNIQUE KEY SALESRULE_COUPON_CODE (code),
  UNIQUE KEY SALESRULE_COUPON_RULE_ID_IS_PRIMARY (rule_id, is_primary),
  KEY SALESRULE_COUPON_RULE_ID (rule_id),
  CONSTRAINT SALESRULE_COUPON_RULE_ID_SALESRULE_RULE_ID FOREIGN KEY (rule_id) REFERENCES salesrule (rule_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE salesrule_website (
  rule_id int(10) unsigned NOT NULL,
  website_id smallint(5) unsigned NOT NULL,
  PRIMARY KEY (rule_id, website_id),
  KEY SALESRULE_WEBSITE_WEBSITE_ID (website_id),
  CONSTRAINT SALESRULE_WEBSITE_RULE_ID_SALESRULE_RULE_ID FOREIGN KEY (rule_id) REFERENCES salesrule (rule_id) ON DELETE CASCADE,
  CONSTRAINT SALESRULE_WEBSITE_WEBSITE_ID_STORE_WEBSITE_WEBSITE_ID FOREIGN KEY (website_id) REFERENCES store_website (website_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE salesrule_customer_group (
  rule_id int(10) unsigned NOT NULL,
  customer_group_id int(10) unsigned NOT NULL,
  PRIMARY KEY (rule_id, customer_group_id),
  KEY SALESRULE_CUSTOMER_GROUP_CUSTOMER_GROUP_ID (customer_group_id),
  CONSTRAINT SALESRULE_CUSTOMER_GROUP_RULE_ID_SALESRULE_RULE_ID FOREIGN KEY (rule_id) REFERENCES salesrule (rule_id) ON DELETE CASCADE,
  CONSTRAINT SALESRULE_CSTR_GROUP_CSTR_GROUP_ID_CSTR_GROUP_CSTR_GROUP_ID FOREIGN KEY (customer_group_id) REFERENCES customer_group (customer_group_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

-- Review module
CREATE TABLE review_entity (
  entity_id smallint(5) unsigned NOT NULL AUTO_INCREMENT,
  entity_code varchar(32) NOT NULL,
  PRIMARY KEY (entity_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE review_status (
  status_id smallint(5) unsigned NOT NULL AUTO_INCREMENT,
  status_code varchar(32) NOT NULL,
  PRIMARY KEY (status_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE review (
  review_id bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  created_at timestamp NOT NULL DEFAULT current_timestamp(),
  entity_id smallint(5) unsigned NOT NULL DEFAULT 0,
  entity_pk_value int(10) unsigned NOT NULL DEFAULT 0,
  status_id smallint(5) unsigned NOT NULL DEFAULT 0,
  PRIMARY KEY (review_id),
  KEY REVIEW_ENTITY_ID (entity_id),
  KEY REVIEW_STATUS_ID (status_id),
  KEY REVIEW_ENTITY_PK_VALUE (entity_pk_value),
  CONSTRAINT REVIEW_ENTITY_ID_REVIEW_ENTITY_ENTITY_ID FOREIGN KEY (entity_id) REFERENCES review_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT REVIEW_STATUS_ID_REVIEW_STATUS_STATUS_ID FOREIGN KEY (status_id) REFERENCES review_status (status_id) ON DELETE NO ACTION
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE review_detail (
  detail_id bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  review_id bigint(20) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned DEFAULT 0,
  title varchar(255) NOT NULL,
  detail text NOT NULL,
  nickname varchar(128) NOT NULL,
  customer_id int(10) unsigned DEFAULT NULL,
  PRIMARY KEY (detail_id),
  KEY REVIEW_DETAIL_REVIEW_ID (review_id),
  KEY REVIEW_DETAIL_STORE_ID (store_id),
  KEY REVIEW_DETAIL_CUSTOMER_ID (customer_id),
  CONSTRAINT REVIEW_DETAIL_CUSTOMER_ID_CUSTOMER_ENTITY_ENTITY_ID FOREIGN KEY (customer_id) REFERENCES customer_entity (entity_id) ON DELETE SET NULL,
  CONSTRAINT REVIEW_DETAIL_REVIEW_ID_REVIEW_REVIEW_ID FOREIGN KEY (review_id) REFERENCES review (review_id) ON DELETE CASCADE,
  CONSTRAINT REVIEW_DETAIL_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE SET NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE review_entity_summary (
  primary_id bigint(20) NOT NULL AUTO_INCREMENT,
  entity_pk_value bigint(20) NOT NULL DEFAULT 0,
  entity_type smallint(6) NOT NULL DEFAULT 0,
  reviews_count smallint(6) NOT NULL DEFAULT 0,
  rating_summary smallint(6) NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned NOT NULL DEFAULT 0,
  PRIMARY KEY (primary_id),
  KEY REVIEW_ENTITY_SUMMARY_STORE_ID (store_id),
  CONSTRAINT REVIEW_ENTITY_SUMMARY_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE review_store (
  review_id bigint(20) unsigned NOT NULL,
  store_id smallint(5) unsigned NOT NULL,
  PRIMARY KEY (review_id, store_id),
  KEY REVIEW_STORE_STORE_ID (store_id),
  CONSTRAINT REVIEW_STORE_REVIEW_ID_REVIEW_REVIEW_ID FOREIGN KEY (review_id) REFERENCES review (review_id) ON DELETE CASCADE,
  CONSTRAINT REVIEW_STORE_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

-- Catalog module: comparisons and product links
CREATE TABLE catalog_compare_item (
  catalog_compare_item_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  visitor_id int(10) unsigned NOT NULL DEFAULT 0,
  customer_id int(10) unsigned DEFAULT NULL,
  product_id int(10) unsigned NOT NULL DEFAULT 0,
  store_id smallint(5) unsigned DEFAULT NULL,
  PRIMARY KEY (catalog_compare_item_id),
  KEY CATALOG_COMPARE_ITEM_PRODUCT_ID (product_id),
  KEY CATALOG_COMPARE_ITEM_VISITOR_ID_PRODUCT_ID (visitor_id, product_id),
  KEY CATALOG_COMPARE_ITEM_CUSTOMER_ID_PRODUCT_ID (customer_id, product_id),
  KEY CATALOG_COMPARE_ITEM_STORE_ID (store_id),
  CONSTRAINT CATALOG_COMPARE_ITEM_CUSTOMER_ID_CUSTOMER_ENTITY_ENTITY_ID FOREIGN KEY (customer_id) REFERENCES customer_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CATALOG_COMPARE_ITEM_PRODUCT_ID_CATALOG_PRODUCT_ENTITY_ENTITY_ID FOREIGN KEY (product_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CATALOG_COMPARE_ITEM_STORE_ID_STORE_STORE_ID FOREIGN KEY (store_id) REFERENCES store (store_id) ON DELETE SET NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_link_type (
  link_type_id smallint(5) unsigned NOT NULL AUTO_INCREMENT,
  code varchar(32) DEFAULT NULL,
  PRIMARY KEY (link_type_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_link (
  link_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  product_id int(10) unsigned NOT NULL DEFAULT 0,
  linked_product_id int(10) unsigned NOT NULL DEFAULT 0,
  link_type_id smallint(5) unsigned NOT NULL DEFAULT 0,
  PRIMARY KEY (link_id),
  UNIQUE KEY CATALOG_PRODUCT_LINK_LINK_TYPE_ID_PRODUCT_ID_LINKED_PRODUCT_ID (link_type_id, product_id, linked_product_id),
  KEY CATALOG_PRODUCT_LINK_PRODUCT_ID (product_id),
  KEY CATALOG_PRODUCT_LINK_LINKED_PRODUCT_ID (linked_product_id),
  CONSTRAINT CAT_PRD_LNK_LNKED_PRD_ID_CAT_PRD_ENTT_ENTT_ID FOREIGN KEY (linked_product_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CATALOG_PRODUCT_LINK_PRODUCT_ID_CATALOG_PRODUCT_ENTITY_ENTITY_ID FOREIGN KEY (product_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE,
  CONSTRAINT CAT_PRD_LNK_LNK_TYPE_ID_CAT_PRD_LNK_TYPE_LNK_TYPE_ID FOREIGN KEY (link_type_id) REFERENCES catalog_product_link_type (link_type_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_link_attribute (
  product_link_attribute_id smallint(5) unsigned NOT NULL AUTO_INCREMENT,
  link_type_id smallint(5) unsigned NOT NULL DEFAULT 0,
  product_link_attribute_code varchar(32) DEFAULT NULL,
  data_type varchar(32) DEFAULT NULL,
  PRIMARY KEY (product_link_attribute_id),
  KEY CATALOG_PRODUCT_LINK_ATTRIBUTE_LINK_TYPE_ID (link_type_id),
  CONSTRAINT CAT_PRD_LNK_ATTR_LNK_TYPE_ID_CAT_PRD_LNK_TYPE_LNK_TYPE_ID FOREIGN KEY (link_type_id) REFERENCES catalog_product_link_type (link_type_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_link_attribute_decimal (
  value_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  product_link_attribute_id smallint(5) unsigned DEFAULT NULL,
  link_id int(10) unsigned NOT NULL,
  value decimal(12,4) NOT NULL DEFAULT 0.0000,
  PRIMARY KEY (value_id),
  UNIQUE KEY CAT_PRD_LNK_ATTR_DEC_PRD_LNK_ATTR_ID_LNK_ID (product_link_attribute_id, link_id),
  KEY CATALOG_PRODUCT_LINK_ATTRIBUTE_DECIMAL_LINK_ID (link_id),
  CONSTRAINT CAT_PRD_LNK_ATTR_DEC_LNK_ID_CAT_PRD_LNK_LNK_ID FOREIGN KEY (link_id) REFERENCES catalog_product_link (link_id) ON DELETE CASCADE,
  CONSTRAINT FK_AB2EFA9A14F7BCF1D5400056203D14B6 FOREIGN KEY (product_link_attribute_id) REFERENCES catalog_product_link_attribute (product_link_attribute_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_link_attribute_int (
  value_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  product_link_attribute_id smallint(5) unsigned DEFAULT NULL,
  link_id int(10) unsigned NOT NULL,
  value int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (value_id),
  UNIQUE KEY CAT_PRD_LNK_ATTR_INT_PRD_LNK_ATTR_ID_LNK_ID (product_link_attribute_id, link_id),
  KEY CATALOG_PRODUCT_LINK_ATTRIBUTE_INT_LINK_ID (link_id),
  CONSTRAINT CAT_PRD_LNK_ATTR_INT_LNK_ID_CAT_PRD_LNK_LNK_ID FOREIGN KEY (link_id) REFERENCES catalog_product_link (link_id) ON DELETE CASCADE,
  CONSTRAINT FK_D6D878F8BA2A4282F8DDED7E6E3DE35C FOREIGN KEY (product_link_attribute_id) REFERENCES catalog_product_link_attribute (product_link_attribute_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

-- Bundle module
CREATE TABLE catalog_product_bundle_option (
  option_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  parent_id int(10) unsigned NOT NULL,
  required smallint(5) unsigned NOT NULL DEFAULT 0,
  position int(10) unsigned NOT NULL DEFAULT 0,
  type varchar(255) DEFAULT NULL,
  PRIMARY KEY (option_id),
  KEY CATALOG_PRODUCT_BUNDLE_OPTION_PARENT_ID (parent_id),
  CONSTRAINT CAT_PRD_BNDL_OPT_PARENT_ID_CAT_PRD_ENTT_ENTT_ID FOREIGN KEY (parent_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_bundle_option_value (
  value_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  option_id int(10) unsigned NOT NULL,
  store_id smallint(5) unsigned NOT NULL,
  title varchar(255) DEFAULT NULL,
  parent_product_id int(10) unsigned NOT NULL,
  PRIMARY KEY (value_id),
  UNIQUE KEY CATALOG_PRODUCT_BUNDLE_OPTION_VALUE_OPTION_ID_STORE_ID (option_id, store_id),
  UNIQUE KEY CAT_PRD_BNDL_OPT_VAL_OPT_ID_PARENT_PRD_ID_STORE_ID (option_id, parent_product_id, store_id),
  CONSTRAINT CAT_PRD_BNDL_OPT_VAL_OPT_ID_CAT_PRD_BNDL_OPT_OPT_ID FOREIGN KEY (option_id) REFERENCES catalog_product_bundle_option (option_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_bundle_selection (
  selection_id int(10) unsigned NOT NULL AUTO_INCREMENT,
  option_id int(10) unsigned NOT NULL,
  parent_product_id int(10) unsigned NOT NULL,
  product_id int(10) unsigned NOT NULL,
  position int(10) unsigned NOT NULL DEFAULT 0,
  is_default smallint(5) unsigned NOT NULL DEFAULT 0,
  selection_price_type smallint(5) unsigned NOT NULL DEFAULT 0,
  selection_price_value decimal(12,4) NOT NULL DEFAULT 0.0000,
  selection_qty decimal(12,4) DEFAULT NULL,
  selection_can_change_qty smallint(6) NOT NULL DEFAULT 0,
  PRIMARY KEY (selection_id),
  KEY CATALOG_PRODUCT_BUNDLE_SELECTION_OPTION_ID (option_id),
  KEY CATALOG_PRODUCT_BUNDLE_SELECTION_PRODUCT_ID (product_id),
  CONSTRAINT CAT_PRD_BNDL_SELECTION_OPT_ID_CAT_PRD_BNDL_OPT_OPT_ID FOREIGN KEY (option_id) REFERENCES catalog_product_bundle_option (option_id) ON DELETE CASCADE,
  CONSTRAINT CAT_PRD_BNDL_SELECTION_PRD_ID_CAT_PRD_ENTT_ENTT_ID FOREIGN KEY (product_id) REFERENCES catalog_product_entity (entity_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_bundle_selection_price (
  selection_id int(10) unsigned NOT NULL,
  website_id smallint(5) unsigned NOT NULL,
  selection_price_type smallint(5) unsigned NOT NULL DEFAULT 0,
  selection_price_value decimal(12,4) NOT NULL DEFAULT 0.0000,
  parent_product_id int(10) unsigned NOT NULL,
  PRIMARY KEY (selection_id, parent_product_id, website_id),
  KEY CATALOG_PRODUCT_BUNDLE_SELECTION_PRICE_WEBSITE_ID (website_id),
  CONSTRAINT CAT_PRD_BNDL_SELECTION_PRICE_WS_ID_STORE_WS_WS_ID FOREIGN KEY (website_id) REFERENCES store_website (website_id) ON DELETE CASCADE,
  CONSTRAINT FK_DCF37523AA05D770A70AA4ED7C2616E4 FOREIGN KEY (selection_id) REFERENCES catalog_product_bundle_selection (selection_id) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_index_price_bundle_idx (
  entity_id int(10) unsigned NOT NULL,
  customer_group_id int(11) NOT NULL,
  website_id smallint(5) unsigned NOT NULL,
  tax_class_id smallint(5) unsigned DEFAULT 0,
  price_type smallint(5) unsigned NOT NULL,
  special_price decimal(12,4) DEFAULT NULL,
  tier_percent decimal(12,4) DEFAULT NULL,
  orig_price decimal(12,4) DEFAULT NULL,
  price decimal(12,4) DEFAULT NULL,
  min_price decimal(12,4) DEFAULT NULL,
  max_price decimal(12,4) DEFAULT NULL,
  tier_price decimal(12,4) DEFAULT NULL,
  base_tier decimal(12,4) DEFAULT NULL,
  PRIMARY KEY (entity_id, customer_group_id, website_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_index_price_bundle_sel_idx (
  entity_id int(10) unsigned NOT NULL,
  customer_group_id int(11) NOT NULL,
  website_id smallint(5) unsigned NOT NULL,
  option_id int(10) unsigned NOT NULL DEFAULT 0,
  selection_id int(10) unsigned NOT NULL DEFAULT 0,
  group_type smallint(5) unsigned DEFAULT 0,
  is_required smallint(5) unsigned DEFAULT 0,
  price decimal(12,4) DEFAULT NULL,
  tier_price decimal(12,4) DEFAULT NULL,
  PRIMARY KEY (entity_id, customer_group_id, website_id, option_id, selection_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

CREATE TABLE catalog_product_index_price_bundle_opt_idx (
  entity_id int(10) unsigned NOT NULL,
  customer_group_id int(11) NOT NULL,
  website_id smallint(5) unsigned NOT NULL,
  option_id int(10) unsigned NOT NULL DEFAULT 0,
  min_price decimal(12,4) DEFAULT NULL,
  alt_price decimal(12,4) DEFAULT NULL,
  max_price decimal(12,4) DEFAULT NULL,
  tier_price decimal(12,4) DEFAULT NULL,
  alt_tier_price decimal(12,4) DEFAULT NULL,
  PRIMARY KEY (entity_id, customer_group_id, website_id, option_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci;

-- A fresh install: the admin (0) and base (1) websites, store groups and stores; the entity types
-- and their default attribute sets; the root category (1) and "Default Category" (2) with the
-- values the installer writes; the customer groups, the two tax classes and the default stock; the
-- review entities and statuses and the product link types.
SET FOREIGN_KEY_CHECKS = 0;
SET SESSION sql_mode = CONCAT(@@sql_mode, ',NO_AUTO_VALUE_ON_ZERO');

INSERT INTO store_website (website_id, code, name, sort_order, default_group_id, is_default) VALUES
  (0, 'admin', 'Admin', 0, 0, 0), (1, 'base', 'Main Website', 0, 1, 1);
INSERT INTO store_group (group_id, website_id, name, root_category_id, default_store_id, code) VALUES
  (0, 0, 'Default', 0, 0, 'default'), (1, 1, 'Main Website Store', 2, 1, 'main_website_store');
INSERT INTO store (store_id, code, website_id, group_id, name, sort_order, is_active) VALUES
  (0, 'admin', 0, 0, 'Admin', 0, 1), (1, 'default', 1, 1, 'Default Store View', 0, 1);

INSERT INTO customer_group (customer_group_id, customer_group_code, tax_class_id) VALUES
  (0, 'NOT LOGGED IN', 3), (1, 'General', 3), (2, 'Wholesale', 3), (3, 'Retailer', 3);
INSERT INTO tax_class (class_id, class_name, class_type) VALUES
  (2, 'Taxable Goods', 'PRODUCT'), (3, 'Retail Customer', 'CUSTOMER');
INSERT INTO cataloginventory_stock (stock_id, website_id, stock_name) VALUES (1, 0, 'Default');
INSERT INTO review_entity (entity_id, entity_code) VALUES (1, 'product'), (2, 'customer'), (3, 'category');
INSERT INTO review_status (status_id, status_code) VALUES (1, 'Approved'), (2, 'Pending'), (3, 'Not Approved');
INSERT INTO catalog_product_link_type (link_type_id, code) VALUES (1, 'relation'), (3, 'super'), (4, 'up_sell'), (5, 'cross_sell');

INSERT INTO eav_entity_type (entity_type_id, entity_type_code, entity_model, attribute_model, entity_table,
                             default_attribute_set_id, additional_attribute_table, entity_attribute_collection) VALUES
  (1, 'customer', 'Magento\\Customer\\Model\\ResourceModel\\Customer', 'Magento\\Customer\\Model\\Attribute', 'customer_entity', 1, 'customer_eav_attribute', NULL),
  (2, 'customer_address', 'Magento\\Customer\\Model\\ResourceModel\\Address', 'Magento\\Customer\\Model\\Attribute', 'customer_address_entity', 2, 'customer_eav_attribute', NULL),
  (3, 'catalog_category', 'Magento\\Catalog\\Model\\ResourceModel\\Category', 'Magento\\Catalog\\Model\\ResourceModel\\Eav\\Attribute', 'catalog_category_entity', 3, 'catalog_eav_attribute', 'Magento\\Catalog\\Model\\ResourceModel\\Category\\Attribute\\Collection'),
  (4, 'catalog_product', 'Magento\\Catalog\\Model\\ResourceModel\\Product', 'Magento\\Catalog\\Model\\ResourceModel\\Eav\\Attribute', 'catalog_product_entity', 4, 'catalog_eav_attribute', 'Magento\\Catalog\\Model\\ResourceModel\\Product\\Attribute\\Collection');
INSERT INTO eav_attribute_set (attribute_set_id, entity_type_id, attribute_set_name, sort_order) VALUES
  (1, 1, 'Default', 2), (2, 2, 'Default', 2), (3, 3, 'Default', 1), (4, 4, 'Default', 1);

INSERT INTO eav_attribute (attribute_id, entity_type_id, attribute_code, backend_type, frontend_input, frontend_label, is_required, is_user_defined) VALUES
  (45, 3, 'name', 'varchar', 'text', 'Name', 1, 0),
  (46, 3, 'is_active', 'int', 'select', 'Is Active', 1, 0),
  (47, 3, 'description', 'text', 'textarea', 'Description', 0, 0),
  (48, 3, 'image', 'varchar', 'image', 'Image', 0, 0),
  (49, 3, 'meta_title', 'varchar', 'text', 'Page Title', 0, 0),
  (52, 3, 'display_mode', 'varchar', 'select', 'Display Mode', 0, 0),
  (54, 3, 'is_anchor', 'int', 'select', 'Is Anchor', 0, 0),
  (69, 3, 'include_in_menu', 'int', 'select', 'Include in Navigation Menu', 1, 0),
  (70, 3, 'custom_use_parent_settings', 'int', 'select', 'Use Parent Category Settings', 0, 0),
  (71, 3, 'custom_apply_to_products', 'int', 'select', 'Apply To Products', 0, 0),
  (119, 3, 'url_key', 'varchar', 'text', 'URL Key', 0, 0),
  (120, 3, 'url_path', 'varchar', 'text', NULL, 0, 0),
  (73, 4, 'name', 'varchar', 'text', 'Product Name', 1, 0),
  (74, 4, 'sku', 'static', 'text', 'SKU', 1, 0),
  (75, 4, 'description', 'text', 'textarea', 'Description', 0, 0),
  (76, 4, 'short_description', 'text', 'textarea', 'Short Description', 0, 0),
  (77, 4, 'price', 'decimal', 'price', 'Price', 1, 0),
  (78, 4, 'special_price', 'decimal', 'price', 'Special Price', 0, 0),
  (79, 4, 'special_from_date', 'datetime', 'date', 'Special Price From Date', 0, 0),
  (80, 4, 'special_to_date', 'datetime', 'date', 'Special Price To Date', 0, 0),
  (82, 4, 'weight', 'decimal', 'weight', 'Weight', 0, 0),
  (83, 4, 'manufacturer', 'int', 'select', 'Manufacturer', 0, 1),
  (84, 4, 'meta_title', 'varchar', 'text', 'Meta Title', 0, 0),
  (85, 4, 'meta_keyword', 'text', 'textarea', 'Meta Keywords', 0, 0),
  (86, 4, 'meta_description', 'varchar', 'textarea', 'Meta Description', 0, 0),
  (87, 4, 'image', 'varchar', 'media_image', 'Base', 0, 0),
  (88, 4, 'small_image', 'varchar', 'media_image', 'Small', 0, 0),
  (89, 4, 'thumbnail', 'varchar', 'media_image', 'Thumbnail', 0, 0),
  (90, 4, 'media_gallery', 'static', 'gallery', 'Media Gallery', 0, 0),
  (93, 4, 'color', 'int', 'select', 'Color', 0, 1),
  (97, 4, 'status', 'int', 'select', 'Enable Product', 0, 0),
  (99, 4, 'visibility', 'int', 'select', 'Visibility', 0, 0),
  (106, 4, 'options_container', 'varchar', 'select', 'Display Product Options In', 0, 0),
  (115, 4, 'quantity_and_stock_status', 'int', 'select', 'Quantity', 0, 0),
  (121, 4, 'url_key', 'varchar', 'text', 'URL Key', 0, 0),
  (122, 4, 'url_path', 'varchar', 'text', NULL, 0, 0),
  (132, 4, 'tax_class_id', 'int', 'select', 'Tax Class', 0, 0),
  (134, 4, 'gift_message_available', 'varchar', 'boolean', 'Allow Gift Message', 0, 0);
INSERT INTO catalog_eav_attribute (attribute_id, is_global, is_visible, is_searchable, is_filterable, is_comparable, apply_to)
  SELECT attribute_id, 0, 1, 0, 0, 0, NULL FROM eav_attribute;
UPDATE catalog_eav_attribute SET is_global = 1, is_filterable = 1, is_searchable = 1, is_comparable = 1,
  apply_to = 'simple,virtual,configurable' WHERE attribute_id IN (83, 93);

INSERT INTO catalog_category_entity (entity_id, attribute_set_id, parent_id, path, position, level, children_count) VALUES
  (1, 3, 0, '1', 0, 0, 1), (2, 3, 1, '1/2', 1, 1, 0);
INSERT INTO catalog_category_entity_int (attribute_id, store_id, entity_id, value) VALUES
  (69, 0, 1, 1), (46, 0, 2, 1), (69, 0, 2, 1);
INSERT INTO catalog_category_entity_varchar (attribute_id, store_id, entity_id, value) VALUES
  (45, 0, 1, 'Root Catalog'), (45, 0, 2, 'Default Category'), (52, 0, 2, 'PRODUCTS');

-- The groups of the default product set, the indexers of a fresh install (all valid, updated on
-- save) and its one inventory source.
INSERT INTO eav_attribute_group (attribute_group_id, attribute_set_id, attribute_group_name, sort_order, default_id, attribute_group_code, tab_group_code) VALUES
  (7, 4, 'Product Details', 10, 1, 'product-details', 'basic'),
  (13, 4, 'Images', 20, 0, 'image-management', 'basic');
INSERT INTO eav_entity_attribute (entity_type_id, attribute_set_id, attribute_group_id, attribute_id, sort_order) VALUES
  (4, 4, 7, 73, 1), (4, 4, 7, 74, 2), (4, 4, 7, 77, 3), (4, 4, 7, 93, 20), (4, 4, 13, 87, 1);
INSERT INTO indexer_state (indexer_id, status, updated, hash_config) VALUES
  ('design_config_grid', 'valid', NOW(), ''), ('customer_grid', 'valid', NOW(), ''),
  ('catalog_category_product', 'valid', NOW(), ''), ('catalog_product_category', 'valid', NOW(), ''),
  ('catalogrule_rule', 'valid', NOW(), ''), ('catalog_product_attribute', 'valid', NOW(), ''),
  ('cataloginventory_stock', 'valid', NOW(), ''), ('inventory', 'valid', NOW(), ''),
  ('catalogrule_product', 'valid', NOW(), ''), ('catalog_product_price', 'valid', NOW(), ''),
  ('catalogsearch_fulltext', 'valid', NOW(), '');
INSERT INTO inventory_source (source_code, name, enabled, description, country_id, postcode) VALUES
  ('default', 'Default Source', 1, 'Default Source', 'US', '00000');

SET FOREIGN_KEY_CHECKS = 1;
